#include "tests/store/lock_holder.h"

#include <sys/wait.h>
#include <unistd.h>

#include "store/data_lock.h"

namespace credora::test {

pid_t HoldDataLockInChild(int milliseconds) {
  // The child takes the lock itself: a forked copy of a held descriptor would keep it held.
  int held[2];
  if (::pipe(held) != 0) return -1;
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    auto lock = DataLock::acquire(DataLock::Wait::kNo);
    const char yes = lock ? 1 : 0;
    [[maybe_unused]] const auto told = ::write(held[1], &yes, 1);
    ::usleep(static_cast<useconds_t>(milliseconds) * 1000);
    ::_exit(0);
  }
  char yes = 0;
  const bool told = ::read(held[0], &yes, 1) == 1;
  ::close(held[0]);
  ::close(held[1]);
  if (told && yes == 1) return child;
  ::waitpid(child, nullptr, 0);
  return -1;
}

}  // namespace credora::test
