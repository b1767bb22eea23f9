// The moment a program's first window was painted, on the clock that every process shares.
#pragma once

#include <time.h>

#include <cstdio>

inline long long MonotonicMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

inline void PrintShown() {
  std::printf("shown %lld\n", MonotonicMicroseconds());
  std::fflush(stdout);
}
