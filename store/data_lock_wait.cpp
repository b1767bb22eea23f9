#include "store/data_lock_wait.h"

#include <thread>

namespace credora {

std::optional<DataLock> AcquireDataLockWithin(std::chrono::milliseconds limit) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kPause = std::chrono::milliseconds(20);
  const Clock::time_point end = Clock::now() + limit;
  while (true) {
    if (std::optional<DataLock> lock = DataLock::acquire(DataLock::Wait::kNo)) return lock;
    if (Clock::now() >= end) return std::nullopt;
    std::this_thread::sleep_for(kPause);
  }
}

}  // namespace credora
