// The write-class steps of each posting: the journal is on disk before any data file is
// touched, every data file written is flushed before the journal goes, and the journal is
// removed last. A refused posting writes nothing at all. The steps of each posting are printed
// ("steps of <posting>: ...") as the record of what a posting costs.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "posting_fixture.h"
#include "resources/client_messages.h"
#include "resources/messages.h"
#include "store/data_dir.h"
#include "store/testing.h"
#include "tasks/postings/client_posting.h"
#include "tasks/postings/loan_posting.h"
#include "tasks/postings/payment_posting.h"
#include "tasks/postings/shift_posting.h"
#include "tasks/postings/stock_posting.h"
#include "tests/support/sample_records.h"

namespace credora::test {
namespace {

using file_ops::Operation;
using Recorded = FileOperationScript::Recorded;

std::string NameOf(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

bool Is(const Recorded& step, Operation operation, const char* name) {
  return step.operation == operation && NameOf(step.path) == name;
}

using PostingSteps = PostingTest;

TEST_F(PostingSteps, TheJournalIsOnDiskFirstEveryFileIsFlushedAndTheJournalGoesLast) {
  for (const PostingScenario& scenario : PostingScenarios()) {
    SCOPED_TRACE(scenario.name);
    start();
    FileOperationScript script;
    ASSERT_TRUE(scenario.post().done());
    const std::vector<Recorded>& steps = script.recorded();

    std::string listed;
    for (const Recorded& step : steps) {
      listed += std::string(" ") + file_ops::OperationName(step.operation) + "(" +
                NameOf(step.path) + ")";
    }
    std::printf("steps of %s: %zu operations, %zu flushes:%s\n", scenario.name, steps.size(),
                script.flushes(), listed.c_str());

    // The journal: written under a temporary name, flushed, renamed, the folder flushed.
    ASSERT_GE(steps.size(), 9u);
    EXPECT_TRUE(Is(steps[0], Operation::kUnlink, "JOURNL.dat.tmp"));
    EXPECT_TRUE(Is(steps[1], Operation::kOpen, "JOURNL.dat.tmp"));
    EXPECT_TRUE(Is(steps[2], Operation::kWrite, "JOURNL.dat.tmp"));
    EXPECT_TRUE(Is(steps[3], Operation::kDataSync, "JOURNL.dat.tmp"));
    EXPECT_TRUE(Is(steps[4], Operation::kRename, "JOURNL.dat.tmp"));
    EXPECT_EQ(NameOf(steps[4].target), "JOURNL.dat");
    EXPECT_EQ(steps[5].operation, Operation::kSyncDirectory);
    // Removed last, once everything before is on disk.
    const std::size_t last = steps.size() - 1;
    EXPECT_TRUE(Is(steps[last - 1], Operation::kUnlink, "JOURNL.dat"));
    EXPECT_EQ(steps[last].operation, Operation::kSyncDirectory);
    // In between only data files, each flushed after its last write.
    std::set<std::string> unflushed;
    for (std::size_t i = 6; i + 1 < last; ++i) {
      const std::string name = NameOf(steps[i].path);
      EXPECT_EQ(name.rfind("JOURNL", 0), std::string::npos) << i;
      if (steps[i].operation == Operation::kWrite) unflushed.insert(name);
      if (steps[i].operation == Operation::kMsync) unflushed.erase(name);  // mapped: no write
      if (steps[i].operation == Operation::kDataSync) unflushed.erase(name);
    }
    EXPECT_TRUE(unflushed.empty()) << *unflushed.begin();
    EXPECT_EQ(folder()[kJournalFile], std::nullopt);
    expectMemoryMatchesFiles();
  }
}

TEST_F(PostingSteps, ARefusedPostingWritesNothing) {
  struct Case {
    const char* name;
    std::function<PostingResult()> post;
    const char* message;
    const char* warning;
  };
  auto stockOut = [](const char* units, bool confirmed) {
    return BookStock({StockDirection::kOut, units, "BANK"},
                     [confirmed](const std::string&) { return confirmed; });
  };
  const Case cases[] = {
      {"stock booking cancelled", [&] { return stockOut("250", false); }, resources::kCanceled,
       nullptr},
      {"stock below zero", [&] { return stockOut("5000.01", true); }, resources::kNegativeStock,
       nullptr},
      {"units that are no number", [&] { return stockOut("12 ", true); },
       resources::kIncompleteFields, nullptr},
      {"shift start without consent", [] { return StartShift(false, "A SMITH"); },
       resources::kIncompleteFields, nullptr},
      {"a new client with a known ID",
       [] {
         const std::vector<std::string> texts = {
             "12000043", "NGCOBO", "THABO",      "1 LONG ST",  "", "",
             "CENTRAL",  "DURBAN", kIdA,         "0315550100", "", "FIRST BANK",
             "12345",    "ZANELE", "0315550101", "",           ""};
         return SubmitClient(2, texts);
       },
       resources::kIncompleteFields, resources::kDuplicateId},
      {"a loan for figures that are no loan",
       [] {
         return PostLoan({0, "12000041", "1000", "30", " 1300.00", "", 3, "20061006", "20070115",
                          "28112006"})
             .result;
       },
       resources::kLoanNotReady, nullptr},
      {"a payment below the minimum due",
       [] {
         return PostPayment({1, " 433.00", " 1300.00", "432.99", "16", "3", "28112006"}).result;
       },
       resources::kInvalidPayment, nullptr},
      {"a payment on a loan that is not the client's",
       [] {
         return PostPayment({0, " 433.00", " 1300.00", "433", "16", "3", "28112006"}).result;
       },
       kFileFailureMessage, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start();
    FileOperationScript script;
    const PostingResult result = c.post();
    EXPECT_FALSE(result.done());
    EXPECT_STREQ(result.message, c.message);
    EXPECT_STREQ(result.warning, c.warning);
    EXPECT_EQ(script.operations(), 0u);
    EXPECT_EQ(FolderStateDifference(StartFolder(), folder()), "");
    expectMemoryMatchesFiles();
  }
}

}  // namespace
}  // namespace credora::test
