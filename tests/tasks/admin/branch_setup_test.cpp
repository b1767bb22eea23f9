// Branch set-up driven through its real dialog: what Apply writes, what it refuses, and that a
// refused Apply leaves both the file and the record in memory as they were.
#include <cctype>
#include <cstring>
#include <filesystem>

#include "admin_flow.h"
#include "convert/amount.h"
#include "convert/text.h"
#include "resources/branch_setup_template.h"
#include "resources/messages.h"
#include "store/account_file.h"
#include "store/branch_file.h"
#include "store/testing.h"
#include "tasks/branch_setup.h"

namespace credora::test {
namespace {

using namespace resources;
using platform::ScriptContext;

struct Entry {
  int box;
  const char* typed;
};

// Every box filled, as typed by the administrator (lower case where a person would).
constexpr Entry kFilled[] = {
    {kFixedLoanRateBox, "25"},
    {kBranchNumberBox, "12"},
    {kCompanyNameBox, "credora cash loans"},
    {kAddress1Box, "12 main road"},
    {kAddress2Box, "suite 4"},
    {kAddress3Box, "riverside"},
    {kTelephoneBox, "0215550100"},
    {kFacsimileBox, "0215550101"},
    {kCompanyNumberBox, "2006123456"},
    {kVatNumberBox, "4123456789"},
    {kConsultantBox, "m jones"},
    {kAccountCounterBox, "41"},
    {kInvoiceCounterBox, "17"},
    {kReceiptCounterBox, "96"},
};

void FillAll(ScriptContext& c) {
  for (const Entry& e : kFilled) c.type(e.box, e.typed);
}

using BranchSetUpFlow = AdminFlow;

TEST_F(BranchSetUpFlow, AFreshInstallOpensEmptyAndApplyWritesTheWholeRecord) {
  user.on(kBranchSetUpDialog, [](ScriptContext& c) {
    for (const Entry& e : kFilled) EXPECT_EQ(c.shown(e.box), "") << e.box;
    FillAll(c);
    c.click(kApplyButton);
    EXPECT_TRUE(c.dialog().ended());
  });
  runTask(RunBranchSetUp);

  EXPECT_EQ(messages(), std::vector<std::string>{kUpdateLogged});
  EXPECT_EQ(styles(), std::vector<unsigned>{platform::kMbIconInformation});
  EXPECT_EQ(logLines(), std::vector<std::string>{std::string("BRANCH.dat") + kLogStamp});

  const std::string file = bytes("BRANCH.dat");
  ASSERT_EQ(file.size(), 300u);
  const BranchRecord expected = SampleBranch();
  EXPECT_EQ(std::memcmp(file.data(), &expected, 300), 0);
  EXPECT_EQ(file.substr(2, 19), std::string("CREDORA CASH LOANS\0", 19));
  EXPECT_EQ(file.substr(266, 3), std::string("12\0", 3));
  EXPECT_EQ(std::memcmp(&Branch(), &expected, 300), 0);  // memory holds what the file holds
  EXPECT_TRUE(BranchLoaded());
}

struct RateCase {
  const char* typed;
  bool accepted;
  const char* shownAgain;  // in the rate box when the dialog is opened again
};

TEST_F(BranchSetUpFlow, TheRateMustBeANumberAndShowsAgainWithTwoDecimals) {
  const RateCase cases[] = {
      {"2,5", false, ""}, {"2.5", true, " 2.50"},   {"abc", false, ""},
      {"", false, ""},    {"1e2", true, " 100.00"}, {"-1", true, "-1.00"},
      {"0", true, " 0"},  {" 7.5", true, " 7.50"},  {"12 ", false, ""},
  };
  for (const RateCase& rate : cases) {
    std::filesystem::remove(path("BRANCH.dat"));
    std::filesystem::remove(path("LOGFLE.dat"));
    ResetStoreForTests();
    user.on(kBranchSetUpDialog, [&](ScriptContext& c) {
      FillAll(c);
      c.type(kFixedLoanRateBox, rate.typed);
      c.click(kApplyButton);
      EXPECT_EQ(c.dialog().ended(), rate.accepted) << rate.typed;
      if (!c.dialog().ended()) {
        std::string typed = rate.typed;  // the typed text stays, in capitals
        for (char& ch : typed) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(c.shown(kFixedLoanRateBox), typed);
        c.escape();
      }
    });
    user.on(kBranchSetUpDialog, [&](ScriptContext& c) {
      EXPECT_EQ(c.shown(kFixedLoanRateBox), rate.shownAgain) << rate.typed;
      c.escape();
    });
    const std::size_t before = messages().size();
    runTask(RunBranchSetUp);
    runTask(RunBranchSetUp);
    ASSERT_EQ(messages().size(), before + 1);
    EXPECT_EQ(messages().back(), rate.accepted ? kUpdateLogged : kIncompleteFields) << rate.typed;
    EXPECT_EQ(exists("BRANCH.dat"), rate.accepted) << rate.typed;
    EXPECT_EQ(exists("LOGFLE.dat"), rate.accepted) << rate.typed;
  }
}

TEST_F(BranchSetUpFlow, AnyEmptyBoxRefusesTheWholeApplyAndChangesNothing) {
  BranchRecord stored = SampleBranch();
  SetFieldText(stored.companyName, "OLD NAME");
  storeBranch(stored);
  const std::string before = bytes("BRANCH.dat");
  for (const Entry& emptied : kFilled) {
    ReadBranch();
    const BranchRecord inMemory = Branch();
    user.on(kBranchSetUpDialog, [&](ScriptContext& c) {
      FillAll(c);
      c.type(emptied.box, "");
      c.click(kApplyButton);
      EXPECT_FALSE(c.dialog().ended()) << emptied.box;
      c.escape();
    });
    runTask(RunBranchSetUp);
    EXPECT_EQ(messages().back(), kIncompleteFields) << emptied.box;
    EXPECT_EQ(user.messages().back().style, platform::kMbIconError);
    EXPECT_EQ(bytes("BRANCH.dat"), before) << emptied.box;
    // Nothing typed before the empty box has leaked into the record in memory.
    EXPECT_EQ(std::memcmp(&Branch(), &inMemory, sizeof inMemory), 0) << emptied.box;
  }
  EXPECT_FALSE(exists("LOGFLE.dat"));
}

struct CutCase {
  int box;
  const char* typed;
  const char* stored;
};

TEST_F(BranchSetUpFlow, TextsAreCutToTheirFieldsAndBoxesKeepTheirTypingRules) {
  const CutCase cases[] = {
      {kCompanyNameBox, "abcdefghijklmnopqrstuvwxyz0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012"},
      {kTelephoneBox, "012345678901234567890123", "0123456789012345678"},
      {kBranchNumberBox, "1234", "123"},
      {kAccountCounterBox, "12a34b", "1234"},
      {kInvoiceCounterBox, "1234567890123", "123456789"},
      {kConsultantBox, "o'neil", "O'NEIL"},
  };
  user.on(kBranchSetUpDialog, [&](ScriptContext& c) {
    FillAll(c);
    for (const CutCase& cut : cases) c.type(cut.box, cut.typed);
    c.click(kApplyButton);
  });
  runTask(RunBranchSetUp);
  ASSERT_EQ(messages(), std::vector<std::string>{kUpdateLogged});
  const BranchRecord file = branchOnFile();
  const std::pair<int, std::string_view> fields[] = {
      {kCompanyNameBox, FieldText(file.companyName)},
      {kTelephoneBox, FieldText(file.telephone)},
      {kBranchNumberBox, FieldText(file.branchNumber)},
      {kAccountCounterBox, FieldText(file.accountCounter)},
      {kInvoiceCounterBox, FieldText(file.invoiceCounter)},
      {kConsultantBox, FieldText(file.shiftConsultant)},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(fields[i].second, cases[i].stored) << cases[i].box;
  }
}

TEST_F(BranchSetUpFlow, ReopeningShowsWhatTheFileHoldsAndExitWritesNothing) {
  storeBranch(SampleBranch());
  const std::string before = bytes("BRANCH.dat");
  // Memory disagrees with the file: the dialog shows the file.
  SetFieldText(Branch().companyName, "ONLY IN MEMORY");
  user.on(kBranchSetUpDialog, [](ScriptContext& c) {
    EXPECT_EQ(c.shown(kCompanyNameBox), "CREDORA CASH LOANS");
    EXPECT_EQ(c.shown(kFixedLoanRateBox), " 25.00");
    EXPECT_EQ(c.shown(kBranchNumberBox), "12");
    EXPECT_EQ(c.shown(kReceiptCounterBox), "96");
    c.type(kCompanyNameBox, "changed but not applied");
    c.escape();
  });
  runTask(RunBranchSetUp);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(bytes("BRANCH.dat"), before);
  EXPECT_EQ(FieldText(Branch().companyName), "CREDORA CASH LOANS");
  EXPECT_FALSE(exists("LOGFLE.dat"));
}

TEST_F(BranchSetUpFlow, AFileThatCannotBeWrittenIsToldAndMemoryStaysAsItWas) {
  storeBranch(SampleBranch());
  const std::string before = bytes("BRANCH.dat");
  FileOperationScript faults;
  faults.failWhen(Once(IsWriteOf("BRANCH.dat")), EIO);
  user.on(kBranchSetUpDialog, [](ScriptContext& c) {
    c.type(kCompanyNameBox, "new name");
    c.click(kApplyButton);
    EXPECT_FALSE(c.dialog().ended());
    c.escape();
  });
  runTask(RunBranchSetUp);
  EXPECT_EQ(messages(), std::vector<std::string>{kFileFailureMessage});
  EXPECT_EQ(bytes("BRANCH.dat"), before);
  EXPECT_EQ(FieldText(Branch().companyName), "CREDORA CASH LOANS");
  EXPECT_FALSE(exists("LOGFLE.dat"));
  EXPECT_FALSE(exists("JOURNL.dat"));  // taken back whole: nothing is left to recover
}

}  // namespace
}  // namespace credora::test
