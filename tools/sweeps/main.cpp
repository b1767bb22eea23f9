// The sweeps of the posting module without any window, run by scripts/sweeps.sh:
//
//   credora_sweeps crash|power|faults [--folder DIR]
//   credora_sweeps soak [--folder DIR] [--seed N] [--operations N] [--check-first N --check-every
//   M] credora_sweeps seeds DIR      # seeds of the recovery fuzzer, from real postings
//
// The data folders are made under DIR (by default $TMPDIR or /tmp). Each sweep prints a table
// and a summary line. Exit status: 0 every goal met, 1 not, 2 a wrong command line.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/sweeps/sweeps.h"

namespace {

using namespace credora::sweeps;

int Usage() {
  std::fprintf(stderr,
               "usage: credora_sweeps crash|power|faults|soak [--folder DIR] [--seed N] "
               "[--operations N] [--check-first N --check-every M]\n"
               "       credora_sweeps seeds DIR\n");
  return 2;
}

bool Number(const char* text, std::uint64_t& value) {
  char* end = nullptr;
  value = std::strtoull(text, &end, 10);
  return end != text && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  SweepOptions options;
  const char* temporary = std::getenv("TMPDIR");
  options.folder = temporary && *temporary ? temporary : "/tmp";
  if (command == "seeds") {
    if (argc != 3) return Usage();
    options.folder = argv[2];
    return WriteRecoverySeeds(options) == 0 ? 0 : 1;
  }
  for (int i = 2; i < argc; ++i) {
    const std::string option = argv[i];
    if (i + 1 >= argc) return Usage();
    const char* value = argv[++i];
    std::uint64_t number = 0;
    if (option == "--folder") {
      options.folder = value;
    } else if (!Number(value, number)) {
      return Usage();
    } else if (option == "--seed") {
      options.seed = number;
    } else if (option == "--operations") {
      options.operations = number;
    } else if (option == "--check-first") {
      options.checkFirst = number;
    } else if (option == "--check-every") {
      options.checkEveryAfter = number;
    } else {
      return Usage();
    }
  }
  std::size_t missed = 0;
  if (command == "crash") {
    missed = RunCrashSweep(options);
  } else if (command == "power") {
    missed = RunPowerLossSweep(options);
  } else if (command == "faults") {
    missed = RunFaultSweep(options);
  } else if (command == "soak") {
    missed = RunSoak(options);
  } else {
    return Usage();
  }
  return missed == 0 ? 0 : 1;
}
