#include "store/data_lock_wait.h"

#include <thread>

#include "store/data_dir.h"

namespace credora {

std::optional<DataLock> AcquireDataLockWithin(std::chrono::milliseconds limit) {
  return AcquireDataLockWithin(DataDirectoryPath(), limit);
}

std::optional<DataLock> AcquireDataLockWithin(const std::string& folder,
                                              std::chrono::milliseconds limit) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kPause = std::chrono::milliseconds(20);
  const Clock::time_point end = Clock::now() + limit;
  while (true) {
    if (std::optional<DataLock> lock = DataLock::acquire(folder, DataLock::Wait::kNo)) return lock;
    if (Clock::now() >= end) return std::nullopt;
    std::this_thread::sleep_for(kPause);
  }
}

}  // namespace credora
