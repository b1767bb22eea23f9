// The sweeps of the posting module, run by scripts/sweeps.sh in a Release build. Each prints
// its table and a summary line, and returns how many of its goals (each 0) it missed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace credora::sweeps {

struct SweepOptions {
  std::string folder;  // the sweeps' data folders are made under it
  std::uint64_t seed = 20061006;
  std::size_t operations = 100000;
  std::size_t checkEveryAfter = 0;  // the soak: 0 checks after every operation
  std::size_t checkFirst = 0;       // the soak: with checkEveryAfter, after each of the first
};

// Every posting stopped at each of its file operations in a child process, then recovered.
std::size_t RunCrashSweep(const SweepOptions& options);
// Every posting cut off by a power failure at each of its file operations.
std::size_t RunPowerLossSweep(const SweepOptions& options);
// Every posting with each of its file operations failing in turn.
std::size_t RunFaultSweep(const SweepOptions& options);
// Random postings with the integrity check after each.
std::size_t RunSoak(const SweepOptions& options);
// Seed inputs of the recovery fuzzer, written into the folder of the options.
std::size_t WriteRecoverySeeds(const SweepOptions& options);

}  // namespace credora::sweeps
