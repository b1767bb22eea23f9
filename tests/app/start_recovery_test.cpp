// Recovery before anything reads the data files: a posting cut off in the last run is finished
// before the window opens (or a command runs), and files that cannot be put right stop the
// start with a message that says where.
#include "app/start_recovery.h"

#include <cerrno>
#include <string>

#include "admin_flow.h"
#include "app/window_data_folder.h"
#include "store/journal.h"
#include "store/testing.h"

namespace credora::test {
namespace {

using StartRecoveryFlow = AdminFlow;

// The journal of a branch set-up that was cut off once its journal was on disk.
void LeaveCutOffPosting(const BranchRecord& before, const BranchRecord& after) {
  FileChange change;
  change.file = DataFile::kBranch;
  change.lengthBefore = sizeof before;
  change.lengthAfter = sizeof after;
  change.after = Bytes(after);
  change.before = Bytes(before);
  ASSERT_EQ(WriteJournalFile(EncodeJournal({change})), JournalWrite::kDurable);
}

TEST_F(StartRecoveryFlow, ACutOffPostingIsFinishedBeforeTheWindowOpens) {
  storeBranch(SampleBranch());
  LeaveCutOffPosting(SampleBranch(), ShiftBranch());
  EXPECT_TRUE(app::OpenDataFolder(app::FolderChoice::kGiven, directory));
  EXPECT_EQ(bytes("BRANCH.dat"), Bytes(ShiftBranch()));
  EXPECT_FALSE(exists("JOURNL.dat"));
  EXPECT_TRUE(messages().empty());
}

TEST_F(StartRecoveryFlow, FilesThatCannotBeWrittenStopTheStartWithAMessage) {
  storeBranch(SampleBranch());
  LeaveCutOffPosting(SampleBranch(), ShiftBranch());
  {
    FileOperationScript readOnly;
    readOnly.failWhen([](const file_ops::Step&) { return true; }, EROFS);
    std::string error;
    EXPECT_FALSE(app::RecoverDataFolder(error));  // as every command finds it, too
    EXPECT_FALSE(app::OpenDataFolder(app::FolderChoice::kGiven, directory));
  }
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0], "The data folder\r\n" + directory +
                               "\r\ncannot be used: a posting that was cut off could not be "
                               "finished or taken back, because a data file cannot be read or "
                               "written");
  EXPECT_EQ(styles(), std::vector<unsigned>{platform::kMbIconError});
  EXPECT_EQ(bytes("BRANCH.dat"), Bytes(SampleBranch()));
  EXPECT_TRUE(exists("JOURNL.dat"));  // kept for the next start
  EXPECT_TRUE(app::OpenDataFolder(app::FolderChoice::kGiven, directory));
  EXPECT_EQ(bytes("BRANCH.dat"), Bytes(ShiftBranch()));
}

}  // namespace
}  // namespace credora::test
