// Recovery after a cut-off run: a standing journal is finished, a marked one taken back, a
// damaged one dropped, torn tails cut; recovery itself can be cut off at any step and run
// again; and a run after a completed one writes nothing.
#include "store/recovery.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "convert/text.h"
#include "store/account_file.h"
#include "store/data_dir.h"
#include "store/journal.h"
#include "store/testing.h"
#include "tests/support/data_directory_test.h"
#include "tests/support/folder_state.h"
#include "tests/support/record_bytes.h"
#include "tests/support/sample_records.h"

namespace credora::test {
namespace {

// The child exits with this code when the scripted crash fires, so expecting exactly it shows the
// child stopped at the chosen step.
constexpr int kCrashed = 86;
// kOldLine is the only line the earlier run left in the log. kNewLine is the line the journaled
// loan appends, at an offset equal to kOldLine's length.
constexpr const char* kOldLine = "12000041,16,M JONES,06102006,09:00:00\r\n";
constexpr const char* kNewLine = "12000042,17,M JONES,06102006,09:30:00\r\n";

// Only client 2's last Client argument varies: false in Start and true in LoanOfClient2's account
// change, so that change rewrites just the second record.
std::string Clients(bool secondHasLoan) {
  return Bytes(std::vector<AccountRecord>{
             Client("12000041", kIdA, "MOKOENA", "LERATO", "0119876543", true),
             Client("12000042", kIdB, "DLAMINI", "SIPHO", "0115550100", secondHasLoan)}) +
         std::string(kAccountGrowth, '\0');
}

// The files as a run left them: a shift, one loan of client 1 and a line for it.
FolderState Start() {
  // The two journal names are listed with no content, so a comparison of folder states also checks
  // that no journal is left behind.
  FolderState folder;
  folder[kBranchFile] = Bytes(ShiftBranch());
  folder[kStockFile] = Bytes(ShiftStock(5000, 0, 0, 1));
  folder[kLogFile] = kOldLine;
  folder[kAccountFile] = Clients(false);
  folder[kLoanFile] = Bytes(Loan("12000041", "16", 1300, 433, 3));
  folder[kJournalFile] = std::nullopt;
  folder["JOURNL.dat.tmp"] = std::nullopt;
  return folder;
}

// lengthBefore is the size of the file's whole prior content, and lengthAfter is the larger of
// that and the write's end. before keeps only the slice the write covers, clipped by substr at the
// old end. For an append it stays empty: the log change writes at strlen(kOldLine), which equals
// lengthBefore, so lengthAfter becomes that offset plus kNewLine's length.
FileChange Change(DataFile file, long long offset, const std::string& before,
                  const std::string& after) {
  FileChange change{file, offset, static_cast<long long>(before.size()), 0, after, ""};
  const long long end = offset + static_cast<long long>(after.size());
  change.lengthAfter = std::max(change.lengthBefore, end);
  if (offset < change.lengthBefore) {
    change.before = before.substr(static_cast<std::size_t>(offset), after.size());
  }
  return change;
}

// A loan of client 2, as the loan posting journals it, in its order.
std::vector<FileChange> LoanOfClient2() {
  // The changes are built from Start, so each one's before bytes are what a cut-off run finds.
  // CutOff tears them in this order, and a roll-back mark counts them in it too.
  const FolderState start = Start();
  BranchRecord branch = ShiftBranch();
  SetFieldText(branch.invoiceCounter, "18");
  return {
      Change(DataFile::kLoan, 128, *start.at(kLoanFile),
             Bytes(Loan("12000042", "17", 650, 325, 2))),
      Change(DataFile::kAccount, 512, *start.at(kAccountFile),
             Bytes(Client("12000042", kIdB, "DLAMINI", "SIPHO", "0115550100", true))),
      Change(DataFile::kBranch, 0, *start.at(kBranchFile), Bytes(branch)),
      Change(DataFile::kStock, 0, *start.at(kStockFile), Bytes(ShiftStock(4500, 0, 0, 2))),
      Change(DataFile::kLog, static_cast<long long>(std::strlen(kOldLine)), *start.at(kLogFile),
             kNewLine),
  };
}

// What a change makes of a folder, worked out here on strings, independently of the store.
void Apply(FolderState& folder, const FileChange& change, std::size_t bytes = std::string::npos) {
  // Writes the first `bytes` of the change (all of it on npos) at its offset, zero-filling any
  // gap, and a missing file counts as empty. Only a whole change is then set to lengthAfter, so a
  // torn one keeps the length its partial write left.
  std::string content = folder[DataFileName(change.file)].value_or("");
  const auto offset = static_cast<std::size_t>(change.offset);
  const std::string written = change.after.substr(0, bytes);
  if (content.size() < offset + written.size()) content.resize(offset + written.size());
  content.replace(offset, written.size(), written);
  if (bytes == std::string::npos) content.resize(static_cast<std::size_t>(change.lengthAfter));
  folder[DataFileName(change.file)] = content;
}

FolderState After() {
  FolderState folder = Start();
  for (const FileChange& change : LoanOfClient2()) Apply(folder, change);
  return folder;
}

// The start with the first `made` changes made, the next one torn half-way, and the journal.
FolderState CutOff(std::size_t made, std::optional<std::uint32_t> mark) {
  // At made equal to the change count nothing is torn and only the journal is left. A torn change
  // gets half its bytes, e.g. 64 of a 128-byte loan record. The journal always encodes every
  // change.
  const std::vector<FileChange> changes = LoanOfClient2();
  FolderState folder = Start();
  for (std::size_t i = 0; i < made; ++i) Apply(folder, changes[i]);
  if (made < changes.size()) Apply(folder, changes[made], changes[made].after.size() / 2);
  std::string journal = EncodeJournal(changes);
  // The mark takes the place of the journal's final kJournalMarkSize bytes and is encoded over the
  // journal with the given count.
  if (mark)
    journal.replace(journal.size() - kJournalMarkSize, kJournalMarkSize,
                    EncodeRollBackMark(journal, *mark));
  folder[kJournalFile] = journal;
  return folder;
}

class Recovery : public DataDirectoryTest {
 protected:
  Recovery() : DataDirectoryTest({2006, 10, 6, 9, 30, 0}) {}

  void put(const FolderState& folder) const { WriteFolderState(directory, folder); }
  FolderState folder() const { return ReadFolderState(directory); }
  // A result of zero is how the tests show that a run after a completed one writes nothing.
  std::size_t operationsOfARecovery() const {
    FileOperationScript script;
    EXPECT_TRUE(RecoverPostings().completed);
    return script.operations();
  }
};

TEST_F(Recovery, AStandingJournalIsFinishedOnceHoweverOftenItIsFound) {
  // Letting made reach the count covers a tear in each change, and also the case where every
  // change landed and only the journal's removal is missing.
  for (std::size_t made = 0; made <= LoanOfClient2().size(); ++made) {
    SCOPED_TRACE(made);
    put(CutOff(made, std::nullopt));
    const RecoveryReport report = RecoverPostings();
    EXPECT_TRUE(report.completed);
    EXPECT_EQ(report.journal, RecoveryReport::Journal::kRolledForward);
    EXPECT_EQ(FolderStateDifference(After(), folder()), "");
    // The journal again, as if its removal had never reached the disk: the same bytes.
    put({{kJournalFile, EncodeJournal(LoanOfClient2())}});
    EXPECT_TRUE(RecoverPostings().completed);
    EXPECT_EQ(FolderStateDifference(After(), folder()), "");
    EXPECT_EQ(operationsOfARecovery(), 0u);
  }
}

TEST_F(Recovery, AMarkedJournalTakesBackWhatWasMade) {
  const std::size_t count = LoanOfClient2().size();
  for (std::size_t made = 0; made <= count; ++made) {
    SCOPED_TRACE(made);
    // The torn change counts as made: it may have changed its file.
    put(CutOff(made, static_cast<std::uint32_t>(std::min(made + 1, count))));
    const RecoveryReport report = RecoverPostings();
    EXPECT_TRUE(report.completed);
    EXPECT_EQ(report.journal, RecoveryReport::Journal::kRolledBack);
    EXPECT_EQ(FolderStateDifference(Start(), folder()), "");
    EXPECT_EQ(operationsOfARecovery(), 0u);
  }
}

// A journal is complete on disk before any data file is touched, so one that is not complete
// (or damaged) means nothing was changed: it is dropped and the files stay.
TEST_F(Recovery, AnIncompleteOrDamagedJournalIsDroppedAndTheFilesStay) {
  const std::string journal = EncodeJournal(LoanOfClient2());
  std::string wrongChecksum = journal;
  wrongChecksum[20] ^= 0x10;
  std::string wrongVersion = journal;
  wrongVersion[8] = 2;
  // The cases are empty, cut at lengths from eight bytes to one short, one bit flipped at byte 20,
  // byte 8 changed as wrongVersion names it, and plain text. Each must be taken as no journal.
  const std::string cases[] = {"",
                               journal.substr(0, 8),
                               journal.substr(0, kJournalHeaderSize),
                               journal.substr(0, journal.size() / 2),
                               journal.substr(0, journal.size() - 1),
                               wrongChecksum,
                               wrongVersion,
                               "not a journal at all"};
  for (const std::string& damaged : cases) {
    SCOPED_TRACE(damaged.size());
    FolderState start = Start();
    start[kJournalFile] = damaged;
    put(start);
    const RecoveryReport report = RecoverPostings();
    EXPECT_TRUE(report.completed);
    EXPECT_EQ(report.journal, RecoveryReport::Journal::kDiscarded);
    EXPECT_EQ(FolderStateDifference(Start(), folder()), "");
  }
}

TEST_F(Recovery, TornTailsOutsideAPostingAreCutToWholeRecordsAndLines) {
  // The loan file is cut to whole 128-byte records, and the log back to just after its last
  // "\r\n".
  const std::string record = Bytes(Loan("12000041", "16", 1300, 433, 3));
  const std::string longLine = std::string(5000, 'x') + "\r\n";
  // A "\r\n" whose two bytes fall into two different reads of the backwards search.
  const std::string split = std::string(100, 'a') + "\r\n" + std::string(4095, 'z');
  struct Case {
    const char* name;
    std::string loans, loansAfter;
    std::string log, logAfter;
  };
  // For example, "a record short of a byte" holds 255 loan bytes, cut to 128, and a half line in
  // the log, cut back to kOldLine. "nothing whole" empties both files.
  const Case cases[] = {
      {"whole", record + record, record + record, kOldLine, kOldLine},
      {"empty files", "", "", "", ""},
      {"a byte past a record", record + "x", record, kOldLine + std::string("1"), kOldLine},
      {"a record short of a byte", record + record.substr(0, 127), record,
       kOldLine + std::string("12000042,17,M JO"), kOldLine},
      {"nothing whole", record.substr(0, 100), "", "12000042,17", ""},
      {"a carriage return without its line feed", record, record, kOldLine + std::string("\r"),
       kOldLine},
      {"a long torn line after a long line", record, record, longLine + std::string(6000, 'y'),
       longLine},
      {"a line end split between two reads", record, record, split, split.substr(0, 102)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FolderState start = Start();
    start[kLoanFile] = c.loans;
    start[kLogFile] = c.log;
    put(start);
    const RecoveryReport report = RecoverPostings();
    EXPECT_TRUE(report.completed);
    EXPECT_EQ(report.journal, RecoveryReport::Journal::kNone);
    // Each tail flag is set exactly when its file had to change, so the "whole" case leaves both
    // false.
    EXPECT_EQ(report.loanTailCut, c.loans != c.loansAfter);
    EXPECT_EQ(report.logTailCut, c.log != c.logAfter);
    FolderState expected = start;
    expected[kLoanFile] = c.loansAfter;
    expected[kLogFile] = c.logAfter;
    EXPECT_EQ(FolderStateDifference(expected, folder()), "");
    EXPECT_EQ(operationsOfARecovery(), 0u);
  }
}

// Cut off at each of its own operations and run again, recovery reaches the files an
// uninterrupted run reaches.
TEST_F(Recovery, CutOffAtAnyOfItsStepsAndRunAgainItReachesTheSameFiles) {
  FolderState damaged = Start();
  // A journal of only eight bytes, which recovery drops.
  damaged[kJournalFile] = "CREDJRNL";
  FolderState tails = Start();
  // Two stray bytes past the loan record, half a log line and a leftover temporary journal:
  // repairs with no journal at all.
  tails[kLoanFile] = *tails[kLoanFile] + "xx";
  tails[kLogFile] = *tails[kLogFile] + "12000042,1";
  tails["JOURNL.dat.tmp"] = "left by a cut-off posting";
  // After two changes the log change has not been made, so "torn" sits right after kOldLine.
  // Recovery must both cut that tail and finish the journal.
  FolderState forwardAndTails = CutOff(2, std::nullopt);
  forwardAndTails[kLogFile] = *forwardAndTails[kLogFile] + "torn";
  const std::pair<const char*, FolderState> scenarios[] = {
      {"a standing journal, two changes made", CutOff(2, std::nullopt)},
      {"a marked journal, three changes made", CutOff(3, 4)},
      {"a damaged journal", damaged},
      {"torn tails and a temporary journal", tails},
      {"a standing journal over a torn log", forwardAndTails},
  };
  for (const auto& [name, scenario] : scenarios) {
    SCOPED_TRACE(name);
    put(scenario);
    // The uninterrupted run gives the number of steps and the folder that every interrupted run
    // must reach.
    std::size_t steps = 0;
    {
      FileOperationScript script;
      EXPECT_TRUE(RecoverPostings().completed);
      steps = script.operations();
    }
    const FolderState reached = folder();
    ASSERT_GT(steps, 0u);
    // For each k the scenario is written again and recovery crashes, in a child, at its k-th file
    // operation. _exit ends the child at once, with no destructors or exit handlers. A normal run
    // must then reach the same folder, and a further run must write nothing.
    for (std::size_t k = 1; k <= steps; ++k) {
      SCOPED_TRACE(k);
      put(scenario);
      const int code = ExitCodeOfChild([k] {
        FileOperationScript script;
        script.crashAt(k, [] { ::_exit(kCrashed); });
        RecoverPostings();
      });
      EXPECT_EQ(code, kCrashed);
      EXPECT_TRUE(RecoverPostings().completed);
      EXPECT_EQ(FolderStateDifference(reached, folder()), "");
      EXPECT_EQ(operationsOfARecovery(), 0u);
    }
  }
}

TEST_F(Recovery, AJournalThatCannotBeFinishedIsKeptForTheNextRun) {
  put(CutOff(2, std::nullopt));
  const FolderState cutOff = folder();
  {
    FileOperationScript readOnly;
    // Every operation fails as on a read-only filesystem. Recovery reports it did not complete,
    // and the folder stays byte for byte as it was.
    readOnly.failWhen([](const file_ops::Step&) { return true; }, EROFS);
    EXPECT_FALSE(RecoverPostings().completed);
  }
  EXPECT_EQ(FolderStateDifference(cutOff, folder()), "");
  {
    FileOperationScript diskFull;  // the third change cannot be made
    // Only writes to the branch file fail, so recovery stops partway with the journal still on
    // disk. The next run, with nothing failing, finishes the posting from it.
    diskFull.failWhen(IsWriteOf(kBranchFile), ENOSPC);
    EXPECT_FALSE(RecoverPostings().completed);
  }
  EXPECT_TRUE(folder()[kJournalFile].has_value());
  EXPECT_TRUE(RecoverPostings().completed);
  EXPECT_EQ(FolderStateDifference(After(), folder()), "");
}

}  // namespace
}  // namespace credora::test
