// The power-loss sweep: every posting has the power fail just before each of its file
// operations, and once just after it reported success. The disk then holds only what was
// flushed (tests/support/power_loss_disk.h): each file as of its last flush, and of the names
// changed since the folder's last flush any combination. Each such folder is recovered as the
// next start would: it must be the whole folder as before the posting or as after it, agreeing
// with itself, and a posting whose success was reported must be there. The recovery itself then
// has the power fail at each of its operations, and the next recovery must land the same way.
#include <cerrno>
#include <cstdio>
#include <vector>

#include "store/recovery.h"
#include "tests/support/power_loss_disk.h"
#include "tools/sweeps/sweep_support.h"
#include "tools/sweeps/sweeps.h"

namespace credora::sweeps {
namespace {

struct Counts {
  std::size_t cuts = 0;     // points where the power failed
  std::size_t folders = 0;  // folders those left on disk
  std::size_t before = 0;
  std::size_t after = 0;
  std::size_t inconsistent = 0;
  std::size_t lost = 0;
  std::size_t recoveryFolders = 0;
  std::size_t recoveryWrong = 0;

  void add(const Counts& o) {
    cuts += o.cuts;
    folders += o.folders;
    before += o.before;
    after += o.after;
    inconsistent += o.inconsistent;
    lost += o.lost;
    recoveryFolders += o.recoveryFolders;
    recoveryWrong += o.recoveryWrong;
  }
};

// Every folder the disk may hold after a power cut now.
std::vector<FolderState> FoldersOnDisk(testing::PowerLossDisk& disk) {
  disk.settle();
  std::vector<FolderState> folders;
  for (std::uint32_t kept = 0; kept < (1u << disk.pendingNames()); ++kept) {
    folders.push_back(disk.afterPowerCut(kept));
  }
  return folders;
}

// Runs `body` on the folder with the power failing before its `cutAt`th file operation (never,
// when it makes fewer); after the cut every operation fails, as on a disk without power. Gives
// the folders the disk may hold afterwards, and whether the cut came.
std::vector<FolderState> CutPower(const SweepFolder& folder, std::size_t cutAt,
                                  const std::function<void()>& body, bool& cut) {
  testing::PowerLossDisk disk(folder.path());
  std::vector<FolderState> folders;
  std::size_t number = 0;
  cut = false;
  SetFileOperationHook([&](const file_ops::Step& step) {
    if (cut) return EIO;
    if (++number == cutAt) {
      folders = FoldersOnDisk(disk);
      cut = true;
      return EIO;
    }
    disk.step(step);
    return 0;
  });
  body();
  SetFileOperationHook({});
  if (!cut) folders = FoldersOnDisk(disk);
  ResetStoreForTests();
  return folders;
}

// The recovery of `onDisk` with the power failing at each of its operations; the recovery after
// that must land as `landing`, agreeing.
void CutRecovery(const SweepFolder& folder, const FolderState& onDisk, const Recovery& whole,
                 const CleanRun& run, Landing landing, Counts& counts) {
  for (std::size_t j = 1; j <= whole.steps; ++j) {
    folder.write(onDisk);
    ResetStoreForTests();
    bool cut = false;
    const std::vector<FolderState> left = CutPower(
        folder, j, [] { RecoverPostings(); }, cut);
    for (const FolderState& state : left) {
      folder.write(state);
      const Recovery again = RecoverAsAtStart(folder);
      ++counts.recoveryFolders;
      if (!again.sound() || LandingOf(again.files, run) != landing) {
        ++counts.recoveryWrong;
        std::printf("  recovery cut at its step %zu lands %s%s\n", j,
                    LandingName(LandingOf(again.files, run)), again.sound() ? "" : ", unsound");
      }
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
    bool cut = false;
    bool acknowledged = false;
    const std::vector<FolderState> left = CutPower(
        folder, k, [&] { acknowledged = scenario.post().done(); }, cut);
    acknowledged = acknowledged && !cut;
    ++counts.cuts;
    for (const FolderState& onDisk : left) {
      folder.write(onDisk);
      const Recovery recovery = RecoverAsAtStart(folder);
      const Landing landing = LandingOf(recovery.files, run);
      ++counts.folders;
      if (landing == Landing::kBefore) ++counts.before;
      if (landing == Landing::kAfter) ++counts.after;
      if (!recovery.sound() || landing == Landing::kMixture) {
        ++counts.inconsistent;
        std::printf("  %s, power cut at step %zu: recovery lands %s%s%s\n", scenario.name, k,
                    LandingName(landing), recovery.completed ? "" : ", not completed",
                    recovery.findings.empty() ? "" : (", findings:\n" + recovery.findings).c_str());
      }
      if (acknowledged && landing != Landing::kAfter) {
        ++counts.lost;
        std::printf("  %s, power cut after its success was told: lands %s\n", scenario.name,
                    LandingName(landing));
      }
      CutRecovery(folder, onDisk, recovery, run, landing, counts);
    }
  }
  return counts;
}

}  // namespace

std::size_t RunPowerLossSweep(const SweepOptions& options) {
  SweepFolder folder(options.folder);
  if (!folder.made()) {
    std::printf("power-loss sweep: no folder could be made under %s\n", options.folder.c_str());
    return 1;
  }
  std::printf(
      "## Power-loss sweep: the power fails before each file operation; the disk keeps only "
      "what was flushed\n\n");
  Table table({"posting", "steps", "power cuts", "folders on disk", "as before", "as after",
               "inconsistent", "acknowledged then lost", "recovery cut folders",
               "recovery cuts wrong"});
  Counts total;
  for (const PostingScenario& scenario : testing::PostingScenarios()) {
    const CleanRun run = RunClean(folder, scenario);
    if (!run.done) {
      std::printf("  %s: the clean run failed\n", scenario.name);
      ++total.inconsistent;
      continue;
    }
    const Counts counts = SweepScenario(folder, scenario, run);
    total.add(counts);
    table.add({scenario.name, Figure(run.steps.size()), Figure(counts.cuts), Figure(counts.folders),
               Figure(counts.before), Figure(counts.after), Figure(counts.inconsistent),
               Figure(counts.lost), Figure(counts.recoveryFolders), Figure(counts.recoveryWrong)});
  }
  table.add({"all", "", Figure(total.cuts), Figure(total.folders), Figure(total.before),
             Figure(total.after), Figure(total.inconsistent), Figure(total.lost),
             Figure(total.recoveryFolders), Figure(total.recoveryWrong)});
  table.print();
  std::printf(
      "\npower-loss sweep: %zu power cuts leaving %zu folders, %zu inconsistent, %zu "
      "acknowledged then lost; %zu folders after cuts of the recovery, %zu landing otherwise\n\n",
      total.cuts, total.folders, total.inconsistent, total.lost, total.recoveryFolders,
      total.recoveryWrong);
  return total.inconsistent + total.lost + total.recoveryWrong;
}

}  // namespace credora::sweeps
