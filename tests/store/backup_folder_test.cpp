// The backups folder: a shift end's snapshot of the data files, named by the clock, and only
// the newest 30 shift-end snapshots kept.
#include "store/backup_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "store/testing.h"
#include "tests/store/store_fixture.h"

namespace credora::test {
namespace {

using BackupFolderTest = StoreTest;

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(BackupFolderTest, AShiftEndSnapshotHoldsTheDataFilesAndTakesAFreeName) {
  writeBytes("BRANCH.dat", std::string(300, 'b'));
  writeBytes("LOGFLE.dat", "M JONES,06122026,14:05:09\r\n");
  ASSERT_EQ(BackUpAtShiftEnd(), "");
  ASSERT_EQ(BackUpAtShiftEnd(), "");  // the same second: the name gets a number
  const std::string folder = path("backups");
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"shift-end-20261206-140509-2.tar",
                                                     "shift-end-20261206-140509.tar"}));
  const BackupContents contents = ReadBackupFile(folder + "/shift-end-20261206-140509.tar");
  ASSERT_TRUE(contents.ok) << contents.error;
  ASSERT_EQ(contents.files.size(), 2u);
  EXPECT_EQ(contents.files[0].bytes, bytes("BRANCH.dat"));
  EXPECT_EQ(contents.files[1].bytes, bytes("LOGFLE.dat"));
}

TEST_F(BackupFolderTest, OnlyTheNewestShiftEndSnapshotsAreKept) {
  const std::string folder = path("backups");
  std::filesystem::create_directory(folder);
  // 33 shift ends over three days, two of them in one second; other files stay whatever their age.
  std::vector<std::string> shiftEnds;
  for (int i = 0; i < 32; ++i) {
    shiftEnds.push_back(BackupFileName(kShiftEndPrefix, {2026, 12, 1 + i / 12, 8 + i % 12, 0, 0}));
  }
  shiftEnds.push_back(BackupFileName(kShiftEndPrefix, {2026, 12, 1, 8, 0, 0}, 2));
  for (const std::string& name : shiftEnds) writeBytes("backups/" + name, "x");
  writeBytes("backups/before-restore-20200101-000000.tar", "kept");
  writeBytes("backups/notes.txt", "kept");

  PruneShiftEndBackups(kShiftEndBackupsKept);

  const std::vector<std::string> left = Names(folder);
  EXPECT_EQ(left.size(), 32u);  // 30 shift ends and the two other files
  for (const char* gone : {"shift-end-20261201-080000.tar", "shift-end-20261201-080000-2.tar",
                           "shift-end-20261201-090000.tar"}) {
    EXPECT_EQ(std::count(left.begin(), left.end(), gone), 0) << gone;
  }
  for (const char* kept : {"shift-end-20261201-100000.tar", "shift-end-20261203-150000.tar",
                           "before-restore-20200101-000000.tar", "notes.txt"}) {
    EXPECT_EQ(std::count(left.begin(), left.end(), kept), 1) << kept;
  }
}

// A backup's writes pass the store's file-operation hook like every other write: whichever step
// fails, no half-written archive is left, and a backup said to be made reads back whole.
TEST_F(BackupFolderTest, AFailureAtAnyStepOfABackupLeavesNoHalfWrittenArchive) {
  writeBytes("BRANCH.dat", std::string(300, 'b'));
  std::size_t steps = 0;
  {
    FileOperationScript script;
    ASSERT_EQ(BackUpAtShiftEnd(), "");
    steps = script.operations();
  }
  ASSERT_GE(steps, 5u);  // at least: open, write, flush, rename, flush the folder
  for (std::size_t k = 1; k <= steps; ++k) {
    std::filesystem::remove_all(path("backups"));
    FileOperationScript script;
    script.failAt(k, EIO);
    const std::string failure = BackUpAtShiftEnd();
    std::vector<std::string> archives;
    for (const std::string& name : Names(path("backups"))) {
      EXPECT_EQ(name.find(".part-"), std::string::npos) << "step " << k << " left " << name;
      archives.push_back(name);
    }
    if (!failure.empty()) continue;
    ASSERT_FALSE(archives.empty()) << "step " << k;
    const BackupContents contents = ReadBackupFile(path("backups/" + archives.back()));
    ASSERT_TRUE(contents.ok) << "step " << k << ": " << contents.error;
    ASSERT_EQ(contents.files.size(), 1u) << "step " << k;
    EXPECT_EQ(contents.files[0].bytes, bytes("BRANCH.dat")) << "step " << k;
  }
}

TEST_F(BackupFolderTest, ABackupThatCannotBeWrittenSaysWhy) {
  writeBytes("BRANCH.dat", std::string(300, 'b'));
  writeBytes("backups", "a file where the folder should be");
  const std::string failure = BackUpAtShiftEnd();
  EXPECT_NE(failure.find("backups"), std::string::npos) << failure;
}

}  // namespace
}  // namespace credora::test
