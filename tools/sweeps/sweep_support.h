// What the sweeps share: a private data folder, each posting's files before and after a clean
// run, a recovery as the next start makes it and what it leaves, and the tables they print.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "store/testing.h"
#include "tests/support/folder_state.h"
#include "tests/support/posting_scenarios.h"

namespace credora::sweeps {

using test::FolderState;
using test::PostingScenario;

// A private data folder under `base`, made at once and removed with everything in it when the
// sweep ends; the store points at it and the clock stands at the scenarios' moment.
class SweepFolder {
 public:
  explicit SweepFolder(const std::string& base);
  ~SweepFolder();
  SweepFolder(const SweepFolder&) = delete;
  SweepFolder& operator=(const SweepFolder&) = delete;

  bool made() const { return !path_.empty(); }
  const std::string& path() const { return path_; }
  FolderState read() const { return test::ReadFolderState(path_); }
  // Makes the folder hold exactly `files`: the data files, the journal and its temporary that
  // `files` lacks are removed.
  void write(const FolderState& files) const;

 private:
  std::string path_;
};

// A posting as it runs when nothing goes wrong: the folder before and after it, and the
// operations it makes.
struct CleanRun {
  bool done = false;
  FolderState before;
  FolderState after;
  std::vector<FileOperationScript::Recorded> steps;
};
CleanRun RunClean(const SweepFolder& folder, const PostingScenario& scenario);

// Writes the scenarios' start files and loads them as the dialogs do.
bool StartScenario(const SweepFolder& folder);

// Where a folder landed: as before the posting, as after it, or neither.
enum class Landing { kBefore, kAfter, kMixture };
Landing LandingOf(const FolderState& files, const CleanRun& run);
const char* LandingName(Landing landing);

// The program started again on the folder: the store's memory as a new process finds it, then
// the recovery of the start.
struct Recovery {
  bool completed = false;
  std::size_t steps = 0;     // the operations it made
  FolderState files;         // afterwards
  std::string findings;      // of the integrity check afterwards; "" when the files agree
  bool secondWrote = false;  // a second recovery made an operation or changed a byte
  bool sound() const { return completed && findings.empty() && !secondWrote; }
};
Recovery RecoverAsAtStart(const SweepFolder& folder);

// Where the recovered folders of a sweep landed.
struct Landings {
  std::size_t folders = 0;
  std::size_t before = 0;
  std::size_t after = 0;
  std::size_t inconsistent = 0;  // a mixture, or a recovery that was not sound
  std::size_t lost = 0;          // the posting's success was told, yet it is not there

  // Tallies the recovery of one folder; what is wrong with it is printed under `what`.
  Landing take(const Recovery& recovery, const CleanRun& run, bool acknowledged,
               const std::string& what);
  void add(const Landings& other);
  // Folders, as before, as after, inconsistent, acknowledged then lost.
  std::vector<std::string> cells() const;
};

// The recovery that follows a recovery cut off: true when it lands as `landing` with files
// that agree; otherwise what it did is printed under `what`.
bool LandsAgain(const SweepFolder& folder, const CleanRun& run, Landing landing,
                const std::string& what);

// Makes the sweep's folder, prints the sweep's title, and runs `sweep` on each posting scenario
// after its clean run. A scenario whose clean run fails is printed and counted in `failed`;
// false when no folder could be made.
using ScenarioSweep =
    std::function<void(const SweepFolder&, const PostingScenario&, const CleanRun&)>;
bool SweepScenarios(const std::string& base, const char* title, const ScenarioSweep& sweep,
                    std::size_t& failed);

// "open 3, write 5, fdatasync 5, ..." in the order of the first of each kind.
std::string StepsByKind(const std::vector<FileOperationScript::Recorded>& steps);

// A table of figures printed with aligned columns, with a row of totals.
class Table {
 public:
  explicit Table(std::vector<std::string> columns) : columns_(std::move(columns)) {}
  void add(std::vector<std::string> row) { rows_.push_back(std::move(row)); }
  void print() const;

 private:
  std::vector<std::string> columns_;
  std::vector<std::vector<std::string>> rows_;
};

std::string Figure(std::size_t value);

}  // namespace credora::sweeps
