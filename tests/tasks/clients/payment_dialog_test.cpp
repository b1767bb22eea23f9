// The payment dialog: the loan history and the latest loan's figures, the payment's range,
// and the postings that are refused or that cannot find their loan record changing no file.
#include <filesystem>

#include "client_flow.h"
#include "convert/amount.h"
#include "convert/text.h"
#include "resources/client_messages.h"
#include "resources/find_template.h"
#include "resources/messages.h"
#include "resources/payment_template.h"
#include "store/account_file.h"
#include "store/loan_file.h"
#include "store/testing.h"
#include "tasks/payment_dialog.h"

namespace credora::test {
namespace {

using namespace resources;
using namespace resources::payment;
using platform::ScriptContext;

class PaymentDialogFlow : public ClientFlow {
 public:
  // Client 12000041 owes the worked example's first installment on invoice 17; client
  // 12000042 has no active loan.
  void startPayments(BranchRecord branch = ShiftBranch()) {
    startWith(branch, ShiftStock(4000),
              {Client("12000041", kIdA, "MOKOENA", "LERATO", "0119876543", true),
               Client("12000042", kIdB, "DLAMINI")});
    writeLoans({Loan("12000042", "16", 0, 0, 0), Loan("12000041", "17", 1300, 433, 3)});
  }

  void writeLoans(const std::vector<LoanRecord>& loans) {
    writeBytes("TRNSFL.dat", Bytes(loans.data(), loans.size() * sizeof(LoanRecord)));
  }

  // Finds `account`, optionally does something between listing and paying, then pays.
  void payFor(const char* account, const char* amount, std::function<void()> meanwhile = nullptr) {
    user.on(kDialog, [=, this](ScriptContext& c) {
      c.click(kFindButton);
      if (meanwhile) meanwhile();
      c.type(kPaymentBox, amount);
      c.click(kReceiptButton);
      if (!c.dialog().ended()) c.escape();
    });
    user.on(find::kDialog, FindBy(account));
    runTask(RunPaymentDialog);
  }
};

TEST_F(PaymentDialogFlow, TheHistoryIsSortedAsTextAndTheLatestLoanIsDue) {
  startWith(ShiftBranch(), ShiftStock(4000),
            {Client("12000041", kIdA, "MOKOENA", "LERATO", "0119876543", true),
             Client("12000042", kIdB, "DLAMINI")});
  // Between the client's loans, one of an account whose number begins with the client's.
  writeLoans({Loan("12000041", "9", 0, 0, 0), Loan("120000412", "12", 500, 250, 2),
              Loan("12000041", "10", 0, 0, 0, "28012007"),
              Loan("12000041", "11", 867, 433.5L, 2, "28122006")});
  user.on(kDialog, [](ScriptContext& c) {
    c.click(kFindButton);
    const std::vector<std::vector<std::string>> rows = {
        {"9", " 0", " 0", "0"},
        {"11", " 433.50", " 867.00", "2"},
        {"10", " 0", " 0", "0"},
    };
    EXPECT_EQ(c.dialog().listRows(kHistoryList), rows);
    EXPECT_EQ(c.shown(kLastInvoiceValue), "11");  // the last record in the file
    EXPECT_EQ(c.shown(kMinimumDueValue), " 433.50");
    EXPECT_EQ(c.shown(kMaximumDueValue), " 867.00");
    EXPECT_EQ(c.shown(kMonthsLeftValue), "2");
    EXPECT_EQ(c.shown(kPayableDateValue), "28122006");
    EXPECT_EQ(c.shown(kAccountValue), "12000041");
    EXPECT_EQ(c.shown(kSurnameValue), "MOKOENA");
    EXPECT_EQ(c.shown(kIdValue), kIdA);
    EXPECT_EQ(c.shown(kActiveLoanValue), "YES");

    // A client without loans: the list is emptied, the figures stay as they were.
    c.click(kFindButton);
    EXPECT_TRUE(c.dialog().listRows(kHistoryList).empty());
    EXPECT_EQ(c.shown(kAccountValue), "12000042");
    EXPECT_EQ(c.shown(kActiveLoanValue), "NO");
    EXPECT_EQ(c.shown(kLastInvoiceValue), "11");
    c.escape();
  });
  user.on(find::kDialog, FindBy("12000041"));
  user.on(find::kDialog, FindBy("", kIdB));
  runTask(RunPaymentDialog);
}

TEST_F(PaymentDialogFlow, RefusedPaymentsChangeNoFile) {
  struct Case {
    const char* name;
    const char* account;  // nullptr: Find is never pressed
    const char* amount;
    const char* message;
  };
  const Case cases[] = {
      {"before Find", nullptr, "433", kNotActiveLoan},
      {"a client without an active loan", "12000042", "433", kNotActiveLoan},
      {"below the minimum due", "12000041", "432.99", kInvalidPayment},
      {"above the maximum due", "12000041", "1300.01", kInvalidPayment},
      {"zero", "12000041", "0", kInvalidPayment},
      {"negative", "12000041", "-433", kInvalidPayment},
      {"letters", "12000041", "abc", kInvalidPayment},
      {"nothing typed", "12000041", "", kInvalidPayment},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    startPayments();
    const std::vector<std::string> before = allFiles();
    const std::size_t shown = messages().size();
    user.on(kDialog, [&k](ScriptContext& c) {
      if (k.account) c.click(kFindButton);
      c.type(kPaymentBox, k.amount);
      c.click(kReceiptButton);
      EXPECT_FALSE(c.dialog().ended());  // open for another try
      c.escape();
    });
    if (k.account) user.on(find::kDialog, FindBy(k.account));
    runTask(RunPaymentDialog);
    std::vector<std::string> expected;
    if (k.account) expected.push_back(kUpdateLogged);
    expected.push_back(k.message);
    EXPECT_EQ(messagesSince(shown), expected);
    EXPECT_EQ(styles().back(), 0x10u);
    EXPECT_EQ(changedSince(before), "");
    EXPECT_TRUE(documents.empty());
  }
}

TEST_F(PaymentDialogFlow, TheWholeBalanceSettlesAtOnce) {
  startPayments();
  payFor("12000041", "1300");
  EXPECT_EQ(messages(), std::vector<std::string>{kUpdateLogged});
  const std::vector<LoanRecord> loans = loansOnFile();
  ASSERT_EQ(loans.size(), 2u);
  EXPECT_EQ(Bytes(loans[0]), Bytes(Loan("12000042", "16", 0, 0, 0)));
  LoanRecord settled = Loan("12000041", "17", 0, 0, 0);  // the due date stays 28112006
  SetFieldText(settled.lastReceipt, "97");
  EXPECT_EQ(Bytes(loans[1]), Bytes(settled));
  EXPECT_EQ(clientOnFile(0).activeLoan, 0);
  EXPECT_EQ(LoadAmount(stockOnFile().unitsOnHand), 5300);
  EXPECT_EQ(logLines(), std::vector<std::string>{std::string("97,12000041,M JONES") + kLogStamp});
}

// The payment was listed against a loan record that is gone by the time it is posted: the
// posting is refused before the receipt counter moves or the loan flag is cleared.
TEST_F(PaymentDialogFlow, APaymentWhoseLoanRecordIsGoneChangesNothing) {
  struct Case {
    const char* name;
    const char* amount;  // the second settles the loan
    std::function<void(PaymentDialogFlow&)> meanwhile;
  };
  const Case cases[] = {
      {"loan file removed", "433",
       [](PaymentDialogFlow& f) { std::filesystem::remove(f.path("TRNSFL.dat")); }},
      {"loan file removed, settling payment", "1300",
       [](PaymentDialogFlow& f) { std::filesystem::remove(f.path("TRNSFL.dat")); }},
      {"the invoice now belongs to another client", "1300",
       [](PaymentDialogFlow& f) {
         f.writeLoans({Loan("12000042", "16", 0, 0, 0), Loan("12000042", "17", 1300, 433, 3)});
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    startPayments();
    std::vector<std::string> before;
    const std::size_t shown = messages().size();
    payFor("12000041", k.amount, [&] {
      k.meanwhile(*this);
      before = allFiles();
    });
    EXPECT_EQ(messagesSince(shown), (std::vector<std::string>{kUpdateLogged, kFileFailureMessage}));
    EXPECT_EQ(styles().back(), 0x10u);
    EXPECT_EQ(changedSince(before), "");
    EXPECT_EQ(clientOnFile(0).activeLoan, 1);
    EXPECT_TRUE(documents.empty());
  }
}

// After the invoice counter was lowered, two clients hold the same invoice number: each
// payment reaches its own client's loan.
TEST_F(PaymentDialogFlow, ARepeatedInvoiceNumberReachesTheRightClient) {
  startWith(ShiftBranch(), ShiftStock(4000),
            {Client("12000041", kIdA, "MOKOENA", "LERATO", "0119876543", true),
             Client("12000042", kIdB, "DLAMINI", "SIPHO", "0115550100", true)});
  const LoanRecord first = Loan("12000041", "17", 1300, 433, 3);
  writeLoans({first, Loan("12000042", "17", 650, 325, 2)});
  payFor("12000042", "325");
  const std::vector<LoanRecord> loans = loansOnFile();
  ASSERT_EQ(loans.size(), 2u);
  EXPECT_EQ(Bytes(loans[0]), Bytes(first));
  LoanRecord paid = Loan("12000042", "17", 325, 325, 1, "28122006");
  SetFieldText(paid.lastReceipt, "97");
  EXPECT_EQ(Bytes(loans[1]), Bytes(paid));
  EXPECT_EQ(logLines(), std::vector<std::string>{std::string("97,12000042,M JONES") + kLogStamp});
}

TEST_F(PaymentDialogFlow, AFullReceiptCounterRefusesThePayment) {
  BranchRecord branch = ShiftBranch();
  SetFieldText(branch.receiptCounter, "999999999");
  startPayments(branch);
  const std::vector<std::string> before = allFiles();
  payFor("12000041", "1300");
  EXPECT_EQ(messages().back(), kCounterFull);
  EXPECT_EQ(changedSince(before), "");
  EXPECT_TRUE(documents.empty());
}

TEST_F(PaymentDialogFlow, TheReceiptPrintsThePaymentAndTheLoanAfterIt) {
  startPayments();
  payFor("12000041", "433");
  ASSERT_EQ(documents.size(), 1u);
  EXPECT_EQ(documents[0].which, ClientDocument::PaymentReceipt);
  const std::string receipt = Compose(documents[0]);
  EXPECT_NE(receipt.find("Receipt no #    97"), std::string::npos) << receipt;
  EXPECT_NE(receipt.find(" 433.00\t 433.50\t 867.00\t2\r\n"), std::string::npos) << receipt;
  EXPECT_NE(receipt.find("Account # 12000041"), std::string::npos) << receipt;
}

// A settling payment whose loan record cannot be rewritten is not posted: no receipt, the
// client still owes (so the loan can still be paid), and no file has changed.
TEST_F(PaymentDialogFlow, ASettlingPaymentWhoseRewriteFailsShowsTheFailureInsteadOfTheReceipt) {
  startPayments();
  const std::vector<std::string> before = allFiles();
  FileOperationScript faults;
  faults.failWhen(Once(IsWriteOf("TRNSFL.dat")), EIO);
  payFor("12000041", "1300");
  EXPECT_EQ(messages(), (std::vector<std::string>{kUpdateLogged, kFileFailureMessage}));
  EXPECT_EQ(styles().back(), 0x10u);
  EXPECT_TRUE(documents.empty());
  EXPECT_EQ(changedSince(before), "");
  EXPECT_EQ(clientOnFile(0).activeLoan, 1);
  EXPECT_FALSE(exists("JOURNL.dat"));
}

}  // namespace
}  // namespace credora::test
