// The crash sweep: every posting is stopped in a child process just before each of its file
// operations, the way a kill or a crash stops it (what the process wrote is in the files, what
// it had not yet written is not), and once just after it reported success. The program is then
// started again: the recovery must leave the whole folder as before the posting or as after it,
// agreeing with itself, and a posting whose success was reported must be there. Recovery itself
// is then stopped at each of its own operations and run again: it must land the same way.
#include <unistd.h>

#include <cstdio>

#include "store/recovery.h"
#include "tools/sweeps/sweep_support.h"
#include "tools/sweeps/sweeps.h"

namespace credora::sweeps {
namespace {

constexpr int kStopped = 86;

struct Counts {
  Landings landings;
  std::size_t notStopped = 0;  // a child that was not stopped where it was to be
  std::size_t recoveryStops = 0;
  std::size_t recoveryStopsWrong = 0;

  void add(const Counts& other) {
    landings.add(other.landings);
    notStopped += other.notStopped;
    recoveryStops += other.recoveryStops;
    recoveryStopsWrong += other.recoveryStopsWrong;
  }
};

// Recovery of `cut` stopped at each of its operations, then run again to the end: it must land
// as `landing` with files that agree.
void StopRecoveryAtEachStep(const SweepFolder& folder, const FolderState& cut,
                            const Recovery& whole, const CleanRun& run, Landing landing,
                            const std::string& what, Counts& counts) {
  for (std::size_t j = 1; j <= whole.steps; ++j) {
    folder.write(cut);
    ResetStoreForTests();
    const int code = test::ExitCodeOfChild([j] {
      FileOperationScript script;
      script.crashAt(j, [] { ::_exit(kStopped); });
      RecoverPostings();
    });
    ++counts.recoveryStops;
    const std::string stop = what + ", recovery stopped at its step " + std::to_string(j);
    if (code != kStopped || !LandsAgain(folder, run, landing, stop)) ++counts.recoveryStopsWrong;
  }
}

Counts SweepScenario(const SweepFolder& folder, const PostingScenario& scenario,
                     const CleanRun& run) {
  Counts counts;
  const std::size_t steps = run.steps.size();
  for (std::size_t k = 1; k <= steps + 1; ++k) {
    const std::string what = std::string(scenario.name) + " stopped at step " + std::to_string(k);
    if (!StartScenario(folder)) {
      ++counts.notStopped;
      continue;
    }
    bool acknowledged = false;
    if (k <= steps) {
      const int code = test::ExitCodeOfChild([&scenario, k] {
        FileOperationScript script;
        script.crashAt(k, [] { ::_exit(kStopped); });
        scenario.post();
      });
      if (code != kStopped) {
        std::printf("  %s: the child ended otherwise (exit %d)\n", what.c_str(), code);
        ++counts.notStopped;
        continue;
      }
    } else {
      acknowledged = scenario.post().done();  // stopped right after the success was told
    }
    const FolderState cut = folder.read();
    const Recovery recovery = RecoverAsAtStart(folder);
    const Landing landing = counts.landings.take(recovery, run, acknowledged, what);
    StopRecoveryAtEachStep(folder, cut, recovery, run, landing, what, counts);
  }
  return counts;
}

std::vector<std::string> Row(std::string name, std::string steps, std::string kinds,
                             const Counts& counts) {
  std::vector<std::string> row = {std::move(name), std::move(steps), std::move(kinds)};
  for (std::string& cell : counts.landings.cells()) row.push_back(std::move(cell));
  row.push_back(Figure(counts.recoveryStops));
  row.push_back(Figure(counts.recoveryStopsWrong));
  return row;
}

}  // namespace

std::size_t RunCrashSweep(const SweepOptions& options) {
  Table table({"posting", "steps", "steps by kind", "stop points", "as before", "as after",
               "inconsistent", "acknowledged then lost", "recovery stops", "recovery stops wrong"});
  Counts total;
  std::size_t totalSteps = 0;
  const bool swept = SweepScenarios(
      options.folder, "Crash sweep: each posting stopped before each of its file operations",
      [&](const SweepFolder& folder, const PostingScenario& scenario, const CleanRun& run) {
        const Counts counts = SweepScenario(folder, scenario, run);
        totalSteps += run.steps.size();
        total.add(counts);
        table.add(Row(scenario.name, Figure(run.steps.size()), StepsByKind(run.steps), counts));
      },
      total.notStopped);
  if (!swept) return 1;
  table.add(Row("all", Figure(totalSteps), "", total));
  table.print();
  const Landings& all = total.landings;
  std::printf(
      "\ncrash sweep: %zu stop points, %zu inconsistent, %zu acknowledged then lost; "
      "%zu recovery stops, %zu landing otherwise\n\n",
      all.folders, all.inconsistent + total.notStopped, all.lost, total.recoveryStops,
      total.recoveryStopsWrong);
  return all.inconsistent + total.notStopped + all.lost + total.recoveryStopsWrong;
}

}  // namespace credora::sweeps
