// Waiting in tests for what another process does: a file it writes, a lock it takes, its end.
// The condition is asked again about every 10 ms. (A wait for something in this process's own
// windows, a timer or an activation, runs the event loop instead: QTest::qWaitFor.)
#pragma once

#include <sys/types.h>
#include <sys/wait.h>

#include <chrono>
#include <optional>
#include <thread>

namespace credora::test {

// True as soon as `done()` holds; false when it still does not after `limit`.
template <typename Done>
bool WaitUntil(Done done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// The wait status of the child `pid` once it has ended; nothing when it is still running after
// `limit` (it is left running).
inline std::optional<int> WaitForExit(pid_t pid, std::chrono::milliseconds limit) {
  int status = 0;
  if (WaitUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, limit)) return status;
  return std::nullopt;
}

}  // namespace credora::test
