// The peak memory of the benchmark process so far.
#pragma once

#include <sys/resource.h>

namespace credora::bench {

inline double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace credora::bench
