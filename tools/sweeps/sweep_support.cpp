/*
 * Shared pieces of the sweeps. SweepFolder makes a fresh data folder under a base, points the
 * store at it with a fixed clock, and removes it again on destruction. StartScenario fills the
 * folder with the posting-start files and loads the store. RunClean records a fault-free posting's
 * folder before and after, along with its file operations. RecoverAsAtStart runs recovery twice,
 * to see where it lands and whether the second run writes. Landings counts each recovered folder
 * against the clean run, and Table prints the results.
 */
#include "tools/sweeps/sweep_support.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "convert/clock.h"
#include "store/data_dir.h"
#include "store/recovery.h"

namespace credora::sweeps {

// mkdtemp fills the XXXXXX in place. When it fails, path_ stays empty and the store is not pointed
// at any folder, so callers test made() first.
SweepFolder::SweepFolder(const std::string& base) {
  std::string pattern = base + "/credora-sweep-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) return;
  path_ = pattern;
  SetDataDirectory(path_);
  SetClock(FixedClock({2006, 10, 6, 9, 30, 0}));
}

// Undoes the constructor in reverse: the store, the data directory, the clock, then the folder.
// The folder is removed with an error code, so a failure to delete is ignored rather than thrown.
SweepFolder::~SweepFolder() {
  ResetStoreForTests();
  SetDataDirectory("");
  SetClock({});
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

// Overlays the given files on an empty folder state, so a name not in files takes that state's
// entry.
void SweepFolder::write(const FolderState& files) const {
  FolderState all = test::EmptyFolderState();
  for (const auto& [name, bytes] : files) all[name] = bytes;
  test::WriteFolderState(path_, all);
}

bool StartScenario(const SweepFolder& folder) {
  // The store is reset before the files are written, so nothing loaded in the last trial carries
  // over. Returns whether the load, done as the dialogs do it, succeeded.
  ResetStoreForTests();
  folder.write(test::PostingStartFolder());
  return test::LoadStoreAsDialogsDo();
}

CleanRun RunClean(const SweepFolder& folder, const PostingScenario& scenario) {
  CleanRun run;
  // A failed start returns the default-constructed run. The script's scope ends the recording
  // before the after-state is read.
  if (!StartScenario(folder)) return run;
  run.before = folder.read();
  {
    FileOperationScript script;
    run.done = scenario.post().done();
    run.steps = script.recorded();
  }
  run.after = folder.read();
  return run;
}

Landing LandingOf(const FolderState& files, const CleanRun& run) {
  // Before is tested first, so a posting that changes no file lands as before.
  if (files == run.before) return Landing::kBefore;
  if (files == run.after) return Landing::kAfter;
  return Landing::kMixture;
}

const char* LandingName(Landing landing) {
  switch (landing) {
    case Landing::kBefore:
      return "as before";
    case Landing::kAfter:
      return "as after";
    case Landing::kMixture:
      return "a mixture";
  }
  return "?";
}

// Recovery runs on a reset store, as at a program start, and its operations are counted. A second
// recovery must then do no file operation and leave the files as the first one left them;
// otherwise secondWrote is set.
Recovery RecoverAsAtStart(const SweepFolder& folder) {
  Recovery recovery;
  ResetStoreForTests();
  {
    FileOperationScript script;
    recovery.completed = RecoverPostings().completed;
    recovery.steps = script.operations();
  }
  recovery.files = folder.read();
  recovery.findings = test::IntegrityFindingsOf(folder.path());
  {
    FileOperationScript script;
    RecoverPostings();
    recovery.secondWrote = script.operations() > 0 || folder.read() != recovery.files;
  }
  return recovery;
}

// One folder can count as both inconsistent and lost. Inconsistent means an unsound or mixed
// landing; lost means a posting reported done that does not land as after.
Landing Landings::take(const Recovery& recovery, const CleanRun& run, bool acknowledged,
                       const std::string& what) {
  const Landing landing = LandingOf(recovery.files, run);
  ++folders;
  if (landing == Landing::kBefore) ++before;
  if (landing == Landing::kAfter) ++after;
  if (!recovery.sound() || landing == Landing::kMixture) {
    ++inconsistent;
    std::printf("  %s: recovery lands %s%s%s%s\n", what.c_str(), LandingName(landing),
                recovery.completed ? "" : ", not completed",
                recovery.secondWrote ? ", a second recovery wrote" : "",
                recovery.findings.empty() ? "" : (", findings:\n" + recovery.findings).c_str());
  }
  if (acknowledged && landing != Landing::kAfter) {
    ++lost;
    std::printf("  %s: told done, yet recovery lands %s\n", what.c_str(), LandingName(landing));
  }
  return landing;
}

void Landings::add(const Landings& other) {
  folders += other.folders;
  before += other.before;
  after += other.after;
  inconsistent += other.inconsistent;
  lost += other.lost;
}

std::vector<std::string> Landings::cells() const {
  return {Figure(folders), Figure(before), Figure(after), Figure(inconsistent), Figure(lost)};
}

// Recovers the folder again on a reset store. It passes only if the result is sound and lands the
// same as before the recovery was cut.
bool LandsAgain(const SweepFolder& folder, const CleanRun& run, Landing landing,
                const std::string& what) {
  const Recovery again = RecoverAsAtStart(folder);
  const Landing now = LandingOf(again.files, run);
  if (again.sound() && now == landing) return true;
  std::printf("  %s: the next recovery lands %s%s\n", what.c_str(), LandingName(now),
              again.sound() ? "" : ", unsound");
  return false;
}

// One folder serves every scenario in turn. A scenario whose clean run is not done is counted in
// failed and not swept. Returns false only when no folder could be made.
bool SweepScenarios(const std::string& base, const char* title, const ScenarioSweep& sweep,
                    std::size_t& failed) {
  SweepFolder folder(base);
  if (!folder.made()) {
    std::printf("no folder could be made under %s\n", base.c_str());
    return false;
  }
  std::printf("## %s\n\n", title);
  for (const PostingScenario& scenario : test::PostingScenarios()) {
    const CleanRun run = RunClean(folder, scenario);
    if (!run.done) {
      std::printf("  %s: the clean run failed\n", scenario.name);
      ++failed;
      continue;
    }
    sweep(folder, scenario, run);
  }
  return true;
}

// Counts the steps of each operation kind in first-seen order, using a linear search of the counts
// so far.
std::string StepsByKind(const std::vector<FileOperationScript::Recorded>& steps) {
  std::vector<std::pair<file_ops::Operation, std::size_t>> counts;
  for (const FileOperationScript::Recorded& step : steps) {
    auto found = std::find_if(counts.begin(), counts.end(),
                              [&](const auto& count) { return count.first == step.operation; });
    if (found == counts.end()) {
      counts.emplace_back(step.operation, 1);
    } else {
      ++found->second;
    }
  }
  std::string text;
  for (const auto& [operation, count] : counts) {
    if (!text.empty()) text += ", ";
    text += std::string(file_ops::OperationName(operation)) + " " + std::to_string(count);
  }
  return text;
}

// Each column is as wide as its header or its widest cell. Cells past the header's count are not
// printed, and short rows are padded with blanks. Flushing puts the table out before any later
// output.
void Table::print() const {
  std::vector<std::size_t> widths;
  for (const std::string& column : columns_) widths.push_back(column.size());
  for (const auto& row : rows_) {
    for (std::size_t i = 0; i < row.size() && i < widths.size(); ++i) {
      widths[i] = std::max(widths[i], row[i].size());
    }
  }
  const auto line = [&](const std::vector<std::string>& cells) {
    std::string text = "|";
    for (std::size_t i = 0; i < widths.size(); ++i) {
      const std::string cell = i < cells.size() ? cells[i] : "";
      text += " " + cell + std::string(widths[i] - cell.size(), ' ') + " |";
    }
    std::printf("%s\n", text.c_str());
  };
  line(columns_);
  std::string rule = "|";
  for (const std::size_t width : widths) rule += std::string(width + 2, '-') + "|";
  std::printf("%s\n", rule.c_str());
  for (const auto& row : rows_) line(row);
  std::fflush(stdout);
}

std::string Figure(std::size_t value) {
  return std::to_string(value);
}

}  // namespace credora::sweeps
