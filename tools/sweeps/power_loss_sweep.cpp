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
  std::size_t cuts = 0;  // points where the power failed
  Landings landings;     // of the folders those left on disk
  std::size_t recoveryFolders = 0;
  std::size_t recoveryWrong = 0;

  void add(const Counts& other) {
    cuts += other.cuts;
    landings.add(other.landings);
    recoveryFolders += other.recoveryFolders;
    recoveryWrong += other.recoveryWrong;
  }
};

// Every folder the disk may hold after a power cut now.
std::vector<FolderState> FoldersOnDisk(test::PowerLossDisk& disk) {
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
  test::PowerLossDisk disk(folder.path());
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
                 const CleanRun& run, Landing landing, const std::string& what, Counts& counts) {
  for (std::size_t j = 1; j <= whole.steps; ++j) {
    folder.write(onDisk);
    ResetStoreForTests();
    bool cut = false;
    const std::vector<FolderState> left = CutPower(
        folder, j, [] { RecoverPostings(); }, cut);
    for (const FolderState& state : left) {
      folder.write(state);
      ++counts.recoveryFolders;
      const std::string again = what + ", recovery cut at its step " + std::to_string(j);
      if (!LandsAgain(folder, run, landing, again)) ++counts.recoveryWrong;
    }
  }
}

Counts SweepScenario(const SweepFolder& folder, const PostingScenario& scenario,
                     const CleanRun& run) {
  Counts counts;
  const std::size_t steps = run.steps.size();
  for (std::size_t k = 1; k <= steps + 1; ++k) {
    if (!StartScenario(folder)) continue;
    bool cut = false;
    bool acknowledged = false;
    const std::vector<FolderState> left = CutPower(
        folder, k, [&] { acknowledged = scenario.post().done(); }, cut);
    acknowledged = acknowledged && !cut;
    ++counts.cuts;
    const std::string what =
        std::string(scenario.name) + ", power cut at step " + std::to_string(k);
    for (const FolderState& onDisk : left) {
      folder.write(onDisk);
      const Recovery recovery = RecoverAsAtStart(folder);
      const Landing landing = counts.landings.take(recovery, run, acknowledged, what);
      CutRecovery(folder, onDisk, recovery, run, landing, what, counts);
    }
  }
  return counts;
}

std::vector<std::string> Row(std::string name, std::string steps, const Counts& counts) {
  std::vector<std::string> row = {std::move(name), std::move(steps), Figure(counts.cuts)};
  for (std::string& cell : counts.landings.cells()) row.push_back(std::move(cell));
  row.push_back(Figure(counts.recoveryFolders));
  row.push_back(Figure(counts.recoveryWrong));
  return row;
}

}  // namespace

std::size_t RunPowerLossSweep(const SweepOptions& options) {
  Table table({"posting", "steps", "power cuts", "folders on disk", "as before", "as after",
               "inconsistent", "acknowledged then lost", "recovery cut folders",
               "recovery cuts wrong"});
  Counts total;
  std::size_t failed = 0;
  const bool swept = SweepScenarios(
      options.folder,
      "Power-loss sweep: the power fails before each file operation; the disk keeps only what "
      "was flushed",
      [&](const SweepFolder& folder, const PostingScenario& scenario, const CleanRun& run) {
        const Counts counts = SweepScenario(folder, scenario, run);
        total.add(counts);
        table.add(Row(scenario.name, Figure(run.steps.size()), counts));
      },
      failed);
  if (!swept) return 1;
  table.add(Row("all", "", total));
  table.print();
  const Landings& all = total.landings;
  std::printf(
      "\npower-loss sweep: %zu power cuts leaving %zu folders, %zu inconsistent, %zu "
      "acknowledged then lost; %zu folders after cuts of the recovery, %zu landing otherwise\n\n",
      total.cuts, all.folders, all.inconsistent + failed, all.lost, total.recoveryFolders,
      total.recoveryWrong);
  return all.inconsistent + failed + all.lost + total.recoveryWrong;
}

}  // namespace credora::sweeps
