// The loan dialog: the live computation of the details, the term from the calendar, the marks
// that let an invoice through, and the refusals that change no file.
#include <filesystem>

#include "client_flow.h"
#include "convert/amount.h"
#include "convert/text.h"
#include "resources/client_messages.h"
#include "resources/find_template.h"
#include "resources/loan_template.h"
#include "resources/messages.h"
#include "store/account_file.h"
#include "store/testing.h"
#include "tasks/loan_dialog.h"

namespace credora::test {
namespace {

using namespace resources;
using namespace resources::loan;
using platform::ScriptContext;

class LoanDialogFlow : public ClientFlow {
 protected:
  void startLoans(long double stock = 5000, BranchRecord branch = ShiftBranch()) {
    startWith(branch, ShiftStock(stock),
              {Client("12000041", kIdA, "MOKOENA", "LERATO", "0119876543"),
               Client("12000042", kIdB, "DLAMINI", "SIPHO", "0115550100", true)});
  }
};

// Finds the client, types the worked example's loan and picks its end date.
void WorkedLoan(ScriptContext& c) {
  c.click(kFindButton);
  c.type(kAmountBox, "1000");
  c.type(kRateBox, "30");
  c.pickDate(kCalendar, 2007, 1, 15);
}

TEST_F(LoanDialogFlow, OpensWithTheMinimumRateAndNoDetails) {
  startLoans();
  user.on(kDialog, [](ScriptContext& c) {
    EXPECT_EQ(c.shown(kRateBox), " 25.00");
    for (int field : {kAmountInitialValue, kRateOfLoanValue, kTotalOwedValue}) {
      EXPECT_EQ(c.shown(field), "0.00") << field;
    }
    EXPECT_EQ(c.shown(kInstallmentValue), "");
    EXPECT_EQ(c.shown(kTodayValue), "20061006");
    EXPECT_EQ(c.shown(kAvailableValue), " 5000.00");
    EXPECT_EQ(c.shown(kAccountValue), "<Select via Find>");
    c.escape();
  });
  runTask(RunLoanDialog);
  EXPECT_TRUE(messages().empty());
}

TEST_F(LoanDialogFlow, TheTotalOwedFollowsTheAmountAndRate) {
  struct Case {
    const char* amount;
    const char* rate;
    const char* amountShown;
    const char* rateShown;
    const char* total;
  };
  const Case cases[] = {
      {"1000", "30", "1000", "30", " 1300.00"},
      {"1000", "25", "1000", "25", " 1250.00"},  // the minimum itself is accepted
      {"1000", "24.99", "0.00", "0.00", "0.00"},
      {"1e3", "30", "1e3", "30", " 1300.00"},  // shown as typed
      {"abc", "30", "0.00", "0.00", "0.00"},
      {"0", "30", "0.00", "0.00", "0.00"},
      {"-1000", "30", "0.00", "0.00", "0.00"},
      {"1000", "", "0.00", "0.00", "0.00"},
      {"", "30", "0.00", "0.00", "0.00"},
      {"1000", "-30", "0.00", "0.00", "0.00"},
      {"100", "25.5", "100", "25.5", " 125.50"},
  };
  startLoans();
  user.on(kDialog, [&cases](ScriptContext& c) {
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(k.amount) + " @ " + k.rate);
      c.type(kAmountBox, k.amount);
      c.type(kRateBox, k.rate);
      EXPECT_EQ(c.shown(kAmountInitialValue), k.amountShown);
      EXPECT_EQ(c.shown(kRateOfLoanValue), k.rateShown);
      EXPECT_EQ(c.shown(kTotalOwedValue), k.total);
      EXPECT_EQ(c.shown(kInstallmentValue), "");  // no client, no date: no installment
    }
    c.escape();
  });
  runTask(RunLoanDialog);
}

TEST_F(LoanDialogFlow, TheTermComesFromThePickedDate) {
  struct Case {
    int year, month, day;
    const char* endDate;
    const char* months;
    const char* installment;
  };
  const Case cases[] = {
      {2007, 1, 15, "20070115", "3", " 433.00"},
      {2006, 10, 20, "20061020", "1", " 1300.00"},  // a later day of this month: one month
      {2006, 12, 1, "20061201", "2", " 650.00"},
      {2006, 10, 6, "", "", ""},  // today is not later than today
      {2006, 9, 30, "", "", ""},
      {2008, 4, 6, "20080406", "18", " 72.00"},  // 1300 / 18 = 72.2 rounds to 72
      // The calendar's last and first days: four-digit years, so the stamps stay readable.
      {9999, 12, 31, "99991231", "95918", " 0"},
      {1900, 1, 1, "", "", ""},
  };
  startLoans();
  user.on(kDialog, [&cases](ScriptContext& c) {
    c.click(kFindButton);
    c.type(kAmountBox, "1000");
    c.type(kRateBox, "30");
    for (const Case& k : cases) {
      SCOPED_TRACE(k.endDate);
      c.pickDate(kCalendar, k.year, k.month, k.day);
      EXPECT_EQ(c.shown(kEndDateValue), k.endDate);
      EXPECT_EQ(c.shown(kMonthsValue), k.months);
      EXPECT_EQ(c.shown(kInstallmentValue), k.installment);
    }
    c.escape();
  });
  user.on(find::kDialog, FindBy("12000041"));
  runTask(RunLoanDialog);
}

TEST_F(LoanDialogFlow, TheStockMustCoverTheLoanToTheNearestUnit) {
  struct Case {
    long double stock;
    const char* installment;
  };
  const Case cases[] = {{999.60L, " 433.00"}, {1000, " 433.00"}, {999.40L, ""}, {0, ""}};
  for (const Case& k : cases) {
    SCOPED_TRACE(FormatAmount(k.stock));
    startLoans(k.stock);
    user.on(kDialog, [&k](ScriptContext& c) {
      WorkedLoan(c);
      EXPECT_EQ(c.shown(kInstallmentValue), k.installment);
      c.escape();
    });
    user.on(find::kDialog, FindBy("12000041"));
    runTask(RunLoanDialog);
  }
}

TEST_F(LoanDialogFlow, RefusedInvoicesChangeNoFile) {
  struct Case {
    const char* name;
    const char* criterion;  // nullptr: FIND is never pressed
    long double stock;
    const char* active;  // 2038 afterwards
    std::vector<int> answers;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"INVOICE before FIND", nullptr, 5000, "<Auto>", {}, {kLoanNotReady}},
      {"a client with an active loan", "12000042", 5000, "YES", {}, {kUpdateLogged, kLoanNotReady}},
      {"not enough stock", "12000041", 999.40L, "NO", {}, {kUpdateLogged, kLoanNotReady}},
      {"cancel at the question",
       "12000041",
       5000,
       "NO",
       {platform::kAnswerCancel},
       {kUpdateLogged, kInvoiceQuestion}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    startLoans(k.stock);
    const std::vector<std::string> before = allFiles();
    const std::size_t shown = messages().size();
    for (int answer : k.answers) user.answer(answer);
    user.on(kDialog, [&k](ScriptContext& c) {
      if (k.criterion) c.click(kFindButton);
      c.type(kAmountBox, "1000");
      c.type(kRateBox, "30");
      c.pickDate(kCalendar, 2007, 1, 15);
      EXPECT_EQ(c.shown(kActiveLoanValue), k.active);
      c.click(kInvoiceButton);
      EXPECT_FALSE(c.dialog().ended());  // the dialog stays open
      c.escape();
    });
    if (k.criterion) user.on(find::kDialog, FindBy(k.criterion));
    runTask(RunLoanDialog);
    EXPECT_EQ(messagesSince(shown), k.messages);
    EXPECT_EQ(changedSince(before), "");
    EXPECT_TRUE(documents.empty());
  }
  // The requirements message is shown whole, with its error icon.
  EXPECT_EQ(user.messages().front().text.substr(0, 40),
            "<Transaction requirements were not met>\r");
  EXPECT_EQ(user.messages().front().style, 0x10u);
}

// An amount so small that the total owed shows as 0.00 would record a loan whose balance is
// zero while the client is marked as owing: no payment could ever settle it, and the client
// could never borrow again. Such a loan gets no installment and no invoice.
TEST_F(LoanDialogFlow, ALoanThatWouldOweNothingIsRefused) {
  startLoans();
  const std::vector<std::string> before = allFiles();
  user.on(kDialog, [](ScriptContext& c) {
    c.click(kFindButton);
    c.type(kAmountBox, "0.001");
    c.type(kRateBox, "30");
    c.pickDate(kCalendar, 2007, 1, 15);
    EXPECT_EQ(c.shown(kTotalOwedValue), " 0.00");
    EXPECT_EQ(c.shown(kInstallmentValue), "");
    c.click(kInvoiceButton);
    EXPECT_FALSE(c.dialog().ended());
    // The smallest amount whose total shows a cent is a loan like any other.
    c.type(kAmountBox, "0.004");
    EXPECT_EQ(c.shown(kTotalOwedValue), " 0.01");
    EXPECT_EQ(c.shown(kInstallmentValue), " 0");
    c.escape();
  });
  user.on(find::kDialog, FindBy("12000041"));
  runTask(RunLoanDialog);
  EXPECT_EQ(messages(), (std::vector<std::string>{kUpdateLogged, kLoanNotReady}));
  EXPECT_EQ(changedSince(before), "");
  EXPECT_TRUE(documents.empty());
}

TEST_F(LoanDialogFlow, APostedLoanHandsItsInvoiceOver) {
  startLoans();
  user.answer(platform::kAnswerOk);
  user.on(kDialog, [](ScriptContext& c) {
    WorkedLoan(c);
    c.click(kInvoiceButton);
    EXPECT_TRUE(c.dialog().ended());
  });
  user.on(find::kDialog, FindBy("12000041"));
  runTask(RunLoanDialog);
  EXPECT_EQ(messages(), (std::vector<std::string>{kUpdateLogged, kInvoiceQuestion}));
  EXPECT_EQ(styles().back(), 0x31u);
  ASSERT_EQ(documents.size(), 1u);
  EXPECT_EQ(documents[0].which, ClientDocument::LoanInvoice);
  // The invoice prints the loan as posted (invoice 17, not the stepped counter), the client
  // and the time of the posting's log line.
  const std::string invoice = Compose(documents[0]);
  EXPECT_NE(invoice.find("Loan Invoice # "), std::string::npos);
  EXPECT_NE(invoice.find("    17\r\n"), std::string::npos);
  EXPECT_NE(invoice.find("20061006    09:30:00"), std::string::npos);
  EXPECT_NE(invoice.find("Account # 12000041"), std::string::npos);
  EXPECT_NE(invoice.find(" 433.00/3"), std::string::npos);
}

TEST_F(LoanDialogFlow, AFullInvoiceCounterRefusesTheLoan) {
  BranchRecord branch = ShiftBranch();
  SetFieldText(branch.invoiceCounter, "999999999");
  startLoans(5000, branch);
  const std::vector<std::string> before = allFiles();
  user.answer(platform::kAnswerOk);
  user.on(kDialog, [](ScriptContext& c) {
    WorkedLoan(c);
    c.click(kInvoiceButton);
    c.escape();
  });
  user.on(find::kDialog, FindBy("12000041"));
  runTask(RunLoanDialog);
  EXPECT_EQ(messages().back(), kCounterFull);
  EXPECT_EQ(changedSince(before), "");
}

TEST_F(LoanDialogFlow, ALoanWhoseRecordCannotBeWrittenChangesNothingElse) {
  startLoans();
  std::filesystem::create_directory(path("TRNSFL.dat"));  // the loan file cannot be opened
  const std::vector<std::string> before = allFiles();
  user.answer(platform::kAnswerOk);
  user.on(kDialog, [](ScriptContext& c) {
    WorkedLoan(c);
    c.click(kInvoiceButton);
    c.escape();
  });
  user.on(find::kDialog, FindBy("12000041"));
  runTask(RunLoanDialog);
  EXPECT_EQ(messages().back(), kFileFailureMessage);
  EXPECT_EQ(styles().back(), 0x10u);
  EXPECT_EQ(changedSince(before), "");
  EXPECT_EQ(clientOnFile(0).activeLoan, 0);
  EXPECT_TRUE(documents.empty());
}

// A loan whose last write fails is not posted: the failure is told instead of the invoice,
// every file is as before, and the dialog stays open for another try.
TEST_F(LoanDialogFlow, ALoanWhoseLogLineCannotBeWrittenShowsTheFailureInsteadOfTheInvoice) {
  startLoans();
  const std::vector<std::string> before = allFiles();
  FileOperationScript faults;
  faults.failWhen(Once(IsWriteOf("LOGFLE.dat")), ENOSPC);
  user.answer(platform::kAnswerOk);
  user.on(kDialog, [](ScriptContext& c) {
    WorkedLoan(c);
    c.click(kInvoiceButton);
    EXPECT_FALSE(c.dialog().ended());
    c.escape();
  });
  user.on(find::kDialog, FindBy("12000041"));
  runTask(RunLoanDialog);
  EXPECT_EQ(messages(),
            (std::vector<std::string>{kUpdateLogged, kInvoiceQuestion, kFileFailureMessage}));
  EXPECT_EQ(styles().back(), 0x10u);
  EXPECT_TRUE(documents.empty());
  EXPECT_EQ(changedSince(before), "");
  EXPECT_FALSE(exists("JOURNL.dat"));
}

}  // namespace
}  // namespace credora::test
