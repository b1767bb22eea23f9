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
  std::size_t points = 0;
  std::size_t before = 0;
  std::size_t after = 0;
  std::size_t inconsistent = 0;
  std::size_t lost = 0;
  std::size_t recoveryStops = 0;
  std::size_t recoveryStopsWrong = 0;

  void add(const Counts& other) {
    points += other.points;
    before += other.before;
    after += other.after;
    inconsistent += other.inconsistent;
    lost += other.lost;
    recoveryStops += other.recoveryStops;
    recoveryStopsWrong += other.recoveryStopsWrong;
  }
};

// Recovery of `cut` stopped at each of its operations, then run again to the end: it must land
// as `landing` with files that agree.
void StopRecoveryAtEachStep(const SweepFolder& folder, const FolderState& cut,
                            const Recovery& whole, const CleanRun& run, Landing landing,
                            Counts& counts) {
  for (std::size_t j = 1; j <= whole.steps; ++j) {
    folder.write(cut);
    ResetStoreForTests();
    const int code = testing::ExitCodeOfChild([j] {
      FileOperationScript script;
      script.crashAt(j, [] { ::_exit(kStopped); });
      RecoverPostings();
    });
    const Recovery again = RecoverAsAtStart(folder);
    ++counts.recoveryStops;
    if (code != kStopped || !again.sound() || LandingOf(again.files, run) != landing) {
      ++counts.recoveryStopsWrong;
      std::printf("  recovery stopped at its step %zu lands %s%s\n", j,
                  LandingName(LandingOf(again.files, run)), again.sound() ? "" : ", unsound");
    }
  }
}

Counts SweepScenario(const SweepFolder& folder, const PostingScenario& scenario,
                     const CleanRun& run) {
  Counts counts;
  const std::size_t steps = run.steps.size();
  for (std::size_t k = 1; k <= steps + 1; ++k) {
    if (!StartScenario(folder)) {
      ++counts.inconsistent;
      continue;
    }
    bool acknowledged = false;
    if (k <= steps) {
      const int code = testing::ExitCodeOfChild([&scenario, k] {
        FileOperationScript script;
        script.crashAt(k, [] { ::_exit(kStopped); });
        scenario.post();
      });
      if (code != kStopped) {
        std::printf("  %s: the child was not stopped at step %zu (exit %d)\n", scenario.name, k,
                    code);
        ++counts.inconsistent;
        continue;
      }
    } else {
      acknowledged = scenario.post().done();  // stopped right after the success was told
    }
    const FolderState cut = folder.read();
    const Recovery recovery = RecoverAsAtStart(folder);
    const Landing landing = LandingOf(recovery.files, run);
    ++counts.points;
    if (landing == Landing::kBefore) ++counts.before;
    if (landing == Landing::kAfter) ++counts.after;
    if (!recovery.sound() || landing == Landing::kMixture) {
      ++counts.inconsistent;
      std::printf("  %s stopped at step %zu: recovery lands %s%s%s\n", scenario.name, k,
                  LandingName(landing), recovery.completed ? "" : ", not completed",
                  recovery.findings.empty() ? "" : (", findings:\n" + recovery.findings).c_str());
    }
    if (acknowledged && landing != Landing::kAfter) ++counts.lost;
    StopRecoveryAtEachStep(folder, cut, recovery, run, landing, counts);
  }
  return counts;
}

}  // namespace

std::size_t RunCrashSweep(const SweepOptions& options) {
  SweepFolder folder(options.folder);
  if (!folder.made()) {
    std::printf("crash sweep: no folder could be made under %s\n", options.folder.c_str());
    return 1;
  }
  std::printf("## Crash sweep: each posting stopped before each of its file operations\n\n");
  Table table({"posting", "steps", "steps by kind", "stop points", "as before", "as after",
               "inconsistent", "acknowledged then lost", "recovery stops", "recovery stops wrong"});
  Counts total;
  std::size_t totalSteps = 0;
  for (const PostingScenario& scenario : testing::PostingScenarios()) {
    const CleanRun run = RunClean(folder, scenario);
    if (!run.done) {
      std::printf("  %s: the clean run failed\n", scenario.name);
      ++total.inconsistent;
      continue;
    }
    const Counts counts = SweepScenario(folder, scenario, run);
    totalSteps += run.steps.size();
    total.add(counts);
    table.add({scenario.name, Figure(run.steps.size()), StepsByKind(run.steps),
               Figure(counts.points), Figure(counts.before), Figure(counts.after),
               Figure(counts.inconsistent), Figure(counts.lost), Figure(counts.recoveryStops),
               Figure(counts.recoveryStopsWrong)});
  }
  table.add({"all", Figure(totalSteps), "", Figure(total.points), Figure(total.before),
             Figure(total.after), Figure(total.inconsistent), Figure(total.lost),
             Figure(total.recoveryStops), Figure(total.recoveryStopsWrong)});
  table.print();
  std::printf(
      "\ncrash sweep: %zu stop points, %zu inconsistent, %zu acknowledged then lost; "
      "%zu recovery stops, %zu landing otherwise\n\n",
      total.points, total.inconsistent, total.lost, total.recoveryStops, total.recoveryStopsWrong);
  return total.inconsistent + total.lost + total.recoveryStopsWrong;
}

}  // namespace credora::sweeps
