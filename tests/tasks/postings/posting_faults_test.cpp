// Every posting against failing file operations (a full disk, an I/O error): a posting is done
// only when all of it is on disk, and a posting that fails has changed no file. First every
// write-class step of every posting fails in turn; then the cases by name; then failures of
// the taking back itself.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>

#include "convert/amount.h"
#include "posting_fixture.h"
#include "store/account_file.h"
#include "store/branch_file.h"
#include "store/data_dir.h"
#include "store/recovery.h"
#include "store/stock_file.h"
#include "store/testing.h"
#include "tests/support/record_bytes.h"

namespace credora::test {
namespace {

using file_ops::Operation;

// The data files only: a journal whose removal failed may stay behind a posting that is done.
FolderState DataFilesOf(FolderState folder) {
  folder.erase(kJournalFile);
  return folder;
}

class PostingFaults : public PostingTest {
 protected:
  // The folder a clean run of the scenario leaves, and the number of its steps.
  FolderState cleanRun(const PostingScenario& scenario, std::size_t* steps = nullptr) {
    start();
    FileOperationScript script;
    EXPECT_TRUE(scenario.post().done());
    if (steps) *steps = script.operations();
    return folder();
  }
};

TEST_F(PostingFaults, EachStepFailingInTurnFailsThePostingAndChangesNoFile) {
  std::size_t points = 0;
  std::size_t reportedDone = 0;
  for (const PostingScenario& scenario : PostingScenarios()) {
    SCOPED_TRACE(scenario.name);
    std::size_t steps = 0;
    const FolderState after = cleanRun(scenario, &steps);
    for (std::size_t k = 1; k <= steps; ++k) {
      SCOPED_TRACE(k);
      start();
      PostingResult result;
      {
        FileOperationScript script;
        script.failAt(k, EIO);
        result = scenario.post();
      }
      ++points;
      // Removing a stale temporary before the journal and removing the journal after the
      // posting are no part of it: the posting stands when they fail.
      const bool housekeeping = k == 1 || k >= steps - 1;
      if (housekeeping) {
        ++reportedDone;
        EXPECT_TRUE(result.done());
        EXPECT_EQ(FolderStateDifference(DataFilesOf(after), DataFilesOf(folder())), "");
        ResetStoreForTests();
        EXPECT_TRUE(RecoverPostings().completed);  // a journal left over changes nothing
        EXPECT_EQ(FolderStateDifference(after, folder()), "");
      } else {
        EXPECT_EQ(result.outcome, PostingResult::Outcome::kFailed);
        EXPECT_STREQ(result.message, kFileFailureMessage);
        EXPECT_EQ(FolderStateDifference(StartFolder(), folder()), "");
        expectMemoryMatchesFiles();
      }
      EXPECT_EQ(integrityFindings(), "");
    }
  }
  std::printf(
      "fault sweep: %zu failing steps over %zu postings, %zu of them housekeeping "
      "after which the posting stands; every other one failed with the files as before\n",
      points, PostingScenarios().size(), reportedDone);
}

TEST_F(PostingFaults, NamedFailuresAreToldAndChangeNothing) {
  struct Case {
    const char* scenario;
    const char* what;
    FileOperationScript::Match breaks;
    int error;
  };
  const Case cases[] = {
      {"loan", "the branch write", IsWriteOf(kBranchFile), EIO},
      {"loan", "the log write", IsWriteOf(kLogFile), ENOSPC},
      {"loan", "the log flush", IsOperation(Operation::kDataSync, kLogFile), EIO},
      {"loan", "the flush of the client's slot", IsOperation(Operation::kMsync, kAccountFile), EIO},
      {"loan", "the journal on a full disk", IsWriteOf("JOURNL.dat.tmp"), ENOSPC},
      {"settling payment", "the loan record's rewrite", IsWriteOf(kLoanFile), EIO},
      {"part payment", "the stock write", IsWriteOf(kStockFile), EIO},
      {"new client", "the stock write", IsWriteOf(kStockFile), EIO},
      {"re-submitted client", "the flush of the slot", IsOperation(Operation::kMsync), EIO},
      {"shift end", "the log opening", IsOperation(Operation::kOpen, kLogFile), EACCES},
      {"stock booking", "the stock flush", IsOperation(Operation::kDataSync, kStockFile), EIO},
      {"branch apply", "the folder flush of the journal", IsOperation(Operation::kSyncDirectory),
       EIO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scenario) + ", " + c.what);
    start();
    const AccountRecord owing = Accounts().slot(1);
    PostingResult result;
    {
      FileOperationScript script;
      script.failWhen(Once(c.breaks), c.error);
      result = Scenario(c.scenario).post();
    }
    EXPECT_EQ(result.outcome, PostingResult::Outcome::kFailed);
    EXPECT_STREQ(result.message, kFileFailureMessage);
    EXPECT_EQ(FolderStateDifference(StartFolder(), folder()), "");
    expectMemoryMatchesFiles();
    // The client whose settling payment failed still owes, so the loan can still be paid.
    EXPECT_EQ(Accounts().slot(1).activeLoan, owing.activeLoan);
  }
}

// When the file that failed keeps failing, taking the posting back fails too: the journal,
// marked for roll-back, stays. The next posting finishes taking it back and then posts.
TEST_F(PostingFaults, ATakingBackThatFailsIsFinishedByTheNextPosting) {
  const FolderState after = cleanRun(Scenario("loan"));
  start();
  {
    FileOperationScript script;
    script.failWhen(IsWriteOf(kBranchFile), EIO);
    EXPECT_FALSE(Scenario("loan").post().done());
  }
  EXPECT_EQ(FolderStateDifference(DataFilesOf(StartFolder()), DataFilesOf(folder())), "");
  EXPECT_TRUE(folder()[kJournalFile].has_value());
  expectMemoryMatchesFiles();
  EXPECT_TRUE(Scenario("loan").post().done());
  EXPECT_EQ(FolderStateDifference(after, folder()), "");

  // The same at the next start instead.
  start();
  {
    FileOperationScript script;
    script.failWhen(IsWriteOf(kBranchFile), EIO);
    EXPECT_FALSE(Scenario("loan").post().done());
  }
  ResetStoreForTests();
  EXPECT_EQ(RecoverPostings().journal, RecoveryReport::Journal::kRolledBack);
  EXPECT_EQ(FolderStateDifference(StartFolder(), folder()), "");
}

// The one case the policy cannot keep: the change fails, the roll-back mark cannot be written
// and taking back fails as well. The journal then stays as written, and the next start
// finishes the posting: the files agree, but with a posting the user was told had failed.
// It takes three faults at once.
TEST_F(PostingFaults, WithoutTheMarkAndWithoutTakingBackThePostingIsFinishedAtTheNextStart) {
  const FolderState after = cleanRun(Scenario("stock booking"));
  start();
  {
    FileOperationScript script;
    script.failWhen(IsWriteOf(kJournalFile), EIO);  // the mark: the journal has no other write
    script.failWhen(IsOperation(Operation::kDataSync, kLogFile), EIO);
    script.failWhen(IsOperation(Operation::kTruncate, kLogFile), EIO);
    EXPECT_FALSE(Scenario("stock booking").post().done());
  }
  ResetStoreForTests();
  EXPECT_EQ(RecoverPostings().journal, RecoveryReport::Journal::kRolledForward);
  EXPECT_EQ(FolderStateDifference(after, folder()), "");
}

// The same three faults, but the program carries on and the user, told the posting failed, tries
// again once the disk is sound: the left journal is taken back first, so the posting is on
// disk once, not twice (a second loan with the next invoice number, a stock booked twice).
TEST_F(PostingFaults, APostingToldFailedIsTakenBackBeforeTheNextPostingOfTheRun) {
  for (const char* name : {"stock booking", "loan", "settling payment"}) {
    SCOPED_TRACE(name);
    const FolderState after = cleanRun(Scenario(name));
    start();
    {
      FileOperationScript script;
      script.failWhen(IsWriteOf(kJournalFile), EIO);
      script.failWhen(IsOperation(Operation::kDataSync, kLogFile), EIO);
      script.failWhen(IsOperation(Operation::kTruncate, kLogFile), EIO);
      EXPECT_FALSE(Scenario(name).post().done());
    }
    EXPECT_TRUE(Scenario(name).post().done());
    EXPECT_EQ(FolderStateDifference(after, folder()), "");
    EXPECT_EQ(integrityFindings(), "");
    expectMemoryMatchesFiles();
  }
}

}  // namespace
}  // namespace credora::test
