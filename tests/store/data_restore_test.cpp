// Restoring a backup into the data folder: all of the archive's files or none, the replaced
// files kept, and a restore cut off at any step finished (or undone) by the recovery at start.
#include "store/data_restore.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>

#include "store/backup_folder.h"
#include "store/data_dir.h"
#include "store/data_snapshot.h"
#include "store/testing.h"
#include "tests/store/store_fixture.h"
#include "tests/support/folder_state.h"

namespace credora::test {
namespace {

using Files = std::map<std::string, std::string>;

class DataRestoreTest : public StoreTest {
 protected:
  // The data folder before the restore: all five files.
  const Files before_ = {{"BRANCH.dat", std::string(300, 'b')},
                         {"STOCKF.dat", std::string(32, 's')},
                         {"LOGFLE.dat", "OLD,01012026,09:00:00\r\n"},
                         {"ACCFLE.dat", std::string(51200, 'a')},
                         {"TRNSFL.dat", std::string(256, 't')}};
  // The backup: no loan file then, and other bytes in the others.
  const Files backup_ = {{"BRANCH.dat", std::string(300, 'B')},
                         {"STOCKF.dat", std::string(32, 'S')},
                         {"LOGFLE.dat", "NEW,02012026,10:00:00\r\n"},
                         {"ACCFLE.dat", std::string(1024, 'A')}};

  void SetUp() override {
    StoreTest::SetUp();
    for (const auto& [name, bytes] : before_) writeBytes(name, bytes);
  }

  static std::vector<DataFileCopy> Copies(const Files& files) {
    std::vector<DataFileCopy> copies;
    for (const std::string& name : DataFileNames()) {
      if (files.contains(name)) copies.push_back({name, files.at(name)});
    }
    return copies;
  }

  // The data files as they lie in the folder now.
  Files DataFiles() const {
    Files files;
    for (const std::string& name : DataFileNames()) {
      if (exists(name)) files[name] = bytes(name);
    }
    return files;
  }

  // Every entry of the data folder besides the data files and the backups folder.
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
      const std::string name = entry.path().filename().string();
      if (!before_.contains(name) && name != kBackupsFolder) names.push_back(name);
    }
    return names;
  }
};

TEST_F(DataRestoreTest, TheBackupsFilesReplaceTheDataFilesAndTheOldOnesAreKept) {
  BackupContents contents;
  contents.files = Copies(backup_);
  std::string kept;
  std::string error;
  ASSERT_TRUE(RestoreFromBackup(contents, kept, error)) << error;

  EXPECT_EQ(DataFiles(), backup_);  // the loan file, not in the backup, is gone
  EXPECT_TRUE(Leftovers().empty());
  EXPECT_EQ(kept, directory + "/backups/before-restore-20261206-140509.tar");
  const BackupContents old = ReadBackupFile(kept);
  ASSERT_TRUE(old.ok) << old.error;
  Files keptFiles;
  for (const DataFileCopy& file : old.files) keptFiles[file.name] = file.bytes;
  EXPECT_EQ(keptFiles, before_);
}

TEST_F(DataRestoreTest, AnEmptyDataFolderKeepsNothingAndTakesTheBackup) {
  for (const auto& [name, bytes] : before_) std::filesystem::remove(path(name));
  BackupContents contents;
  contents.files = Copies(backup_);
  std::string kept = "x";
  std::string error;
  ASSERT_TRUE(RestoreFromBackup(contents, kept, error)) << error;
  EXPECT_EQ(kept, "");
  EXPECT_EQ(DataFiles(), backup_);
}

// A restore cut off after its intent record: by hand, the first `renamed` staged files are put
// in place as the restore would have, then the recovery at start runs (twice: it may be repeated).
TEST_F(DataRestoreTest, ARestoreCutOffAfterItsIntentRecordIsCompletedAtAnyStep) {
  for (std::size_t renamed = 0; renamed <= backup_.size(); ++renamed) {
    for (const auto& [name, bytes] : before_) writeBytes(name, bytes);
    std::string error;
    ASSERT_TRUE(StageRestore(Copies(backup_), error)) << error;
    ASSERT_TRUE(exists(kRestoreIntentFile));
    EXPECT_EQ(DataFiles(), before_) << "staging changed a data file";
    std::size_t done = 0;
    for (const auto& [name, bytes] : backup_) {
      if (done++ == renamed) break;
      std::filesystem::rename(path(name + kStagedEnding), path(name));
    }
    for (int run = 0; run < 2; ++run) {
      ASSERT_TRUE(CompleteInterruptedRestore(error)) << renamed << " renamed: " << error;
      EXPECT_EQ(DataFiles(), backup_) << renamed << " renamed, run " << run;
      EXPECT_TRUE(Leftovers().empty()) << renamed << " renamed, run " << run;
    }
  }
}

// A restore's writes pass the store's file-operation hook: cut off at any of them, in a child
// process that ends right there, the recovery at start leaves the data files all as they were
// or all as in the backup, and nothing else behind.
TEST_F(DataRestoreTest, ARestoreCutOffAtAnyStepIsAllOrNothingAfterRecovery) {
  constexpr int kCrashed = 86;
  std::size_t steps = 0;
  {
    FileOperationScript script;
    std::string error;
    ASSERT_TRUE(RestoreDataFiles(Copies(backup_), error)) << error;
    steps = script.operations();
  }
  std::size_t asBefore = 0;
  for (std::size_t k = 1; k <= steps; ++k) {
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
      std::filesystem::remove_all(entry.path());
    }
    for (const auto& [name, bytes] : before_) writeBytes(name, bytes);
    const int code = ExitCodeOfChild([this, k] {
      FileOperationScript script;
      script.crashAt(k, [] { ::_exit(kCrashed); });
      std::string error;
      RestoreDataFiles(Copies(backup_), error);
    });
    ASSERT_EQ(code, kCrashed) << "step " << k;
    std::string error;
    ASSERT_TRUE(CompleteInterruptedRestore(error)) << "step " << k << ": " << error;
    const Files now = DataFiles();
    EXPECT_TRUE(now == before_ || now == backup_) << "step " << k << " left a mixture";
    EXPECT_EQ(Leftovers(), std::vector<std::string>{}) << "step " << k;
    asBefore += now == before_ ? 1 : 0;
  }
  EXPECT_GT(asBefore, 0u);
  EXPECT_LT(asBefore, steps);  // some cut-offs are finished, not all undone
}

TEST_F(DataRestoreTest, ARestoreCutOffWhileStagingLeavesTheOldFiles) {
  writeBytes(std::string("BRANCH.dat") + kStagedEnding, "half a");
  writeBytes(std::string("STOCKF.dat") + kStagedEnding, std::string(32, 'S'));
  std::string error;
  ASSERT_TRUE(CompleteInterruptedRestore(error)) << error;
  EXPECT_EQ(DataFiles(), before_);
  EXPECT_TRUE(Leftovers().empty());
}

TEST_F(DataRestoreTest, ADamagedIntentOrStagedFileStopsTheRecoveryWithoutTouchingAnything) {
  struct Case {
    const char* what;
    void (*damage)(DataRestoreTest&);
  };
  const Case cases[] = {
      {"intent record cut short",
       [](DataRestoreTest& t) {
         const std::string text = t.bytes(kRestoreIntentFile);
         t.writeBytes(kRestoreIntentFile, text.substr(0, text.size() - 4));
       }},
      {"staged file changed",
       [](DataRestoreTest& t) {
         t.writeBytes(std::string("LOGFLE.dat") + kStagedEnding, "NEW,02012026,10:00:01\r\n");
       }},
      {"staged file gone and the old file still there",
       [](DataRestoreTest& t) {
         std::filesystem::remove(t.path(std::string("STOCKF.dat") + kStagedEnding));
       }},
  };
  for (const Case& c : cases) {
    for (const auto& [name, bytes] : before_) writeBytes(name, bytes);
    std::string error;
    ASSERT_TRUE(StageRestore(Copies(backup_), error)) << error;
    c.damage(*this);
    // Every file is checked before the first is touched; all is left for a person to see.
    EXPECT_FALSE(CompleteInterruptedRestore(error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_TRUE(exists(kRestoreIntentFile)) << c.what;
    EXPECT_EQ(DataFiles(), before_) << c.what;
    std::filesystem::remove(path(kRestoreIntentFile));
    ASSERT_TRUE(CompleteInterruptedRestore(error));  // clears the staged files
  }
}

}  // namespace
}  // namespace credora::test
