// The worked example from start to end through the real dialogs: a new client, a loan of 1000
// at 30% from 6 October 2006 to 15 January 2007 against a stock of 5000, and the three
// payments 433 / 433.50 / 434 that settle it. After every step all five files are checked byte
// for byte against records built here from the example's figures.
#include "client_flow.h"
#include "convert/amount.h"
#include "convert/text.h"
#include "resources/client_messages.h"
#include "resources/find_template.h"
#include "resources/loan_template.h"
#include "resources/messages.h"
#include "resources/payment_template.h"
#include "tasks/loan_dialog.h"
#include "tasks/payment_dialog.h"

namespace credora::test {
namespace {

using namespace resources;
using platform::ScriptContext;

constexpr const char* kAccount = "12000041";

// The client as the account dialog stores it.
AccountRecord StoredClient(bool activeLoan) {
  AccountRecord client{};
  SetFieldText(client.accountNumber, kAccount);
  SetFieldText(client.idNumber, kIdA);
  SetFieldText(client.surname, "MOKOENA");
  SetFieldText(client.clientName, "LERATO");
  SetFieldText(client.address1, "14 RIVER ROAD");
  SetFieldText(client.suburb, "ORLANDO");
  SetFieldText(client.city, "SOWETO");
  SetFieldText(client.telephone, "0119876543");
  SetFieldText(client.bank, "FIRST BANK");
  SetFieldText(client.cardNumber, "12345");
  SetFieldText(client.kin1, "PALESA");
  SetFieldText(client.kin1Telephone, "0114445555");
  client.activeLoan = activeLoan ? 1 : 0;
  MarkUsed(client);
  return client;
}

BranchRecord BranchWith(const char* accounts, const char* invoices, const char* receipts) {
  BranchRecord branch = ShiftBranch();
  SetFieldText(branch.accountCounter, accounts);
  SetFieldText(branch.invoiceCounter, invoices);
  SetFieldText(branch.receiptCounter, receipts);
  return branch;
}

// The loan record after issue and after each payment.
LoanRecord LoanAfter(const char* receipt, long double balance, long double installment,
                     int monthsLeft, const char* due) {
  return MakeLoan({kAccount, "17", "20061006", "20070115", due, receipt, monthsLeft, 1000, 30,
                   balance, installment, 100});
}

class WorkedLoanFlow : public ClientFlow {
 protected:
  void expectFiles(bool activeLoan, const BranchRecord& branch, const StockRecord& stock,
                   const LoanRecord& loan, const std::vector<std::string>& log) {
    // The account dialog made the file 100 slots long; the loan dialog's opening found less
    // than 100 free slots after the client and added another 100.
    std::string accounts(102400, '\0');
    const AccountRecord client = StoredClient(activeLoan);
    accounts.replace(0, 512, Bytes(client));
    EXPECT_EQ(bytes("ACCFLE.dat"), accounts);
    EXPECT_EQ(bytes("BRANCH.dat"), Bytes(branch));
    EXPECT_EQ(bytes("STOCKF.dat"), Bytes(stock));
    EXPECT_EQ(bytes("TRNSFL.dat"), Bytes(loan));
    EXPECT_EQ(logLines(), log);
  }

  void pay(const char* amount, const char* minimumDue, const char* maximumDue,
           const char* monthsLeft, const char* due) {
    user.on(payment::kDialog, [=](ScriptContext& c) {
      c.click(payment::kFindButton);
      EXPECT_EQ(c.shown(payment::kActiveLoanValue), "YES");
      EXPECT_EQ(c.shown(payment::kLastInvoiceValue), "17");
      EXPECT_EQ(c.shown(payment::kMinimumDueValue), minimumDue);
      EXPECT_EQ(c.shown(payment::kMaximumDueValue), maximumDue);
      EXPECT_EQ(c.shown(payment::kMonthsLeftValue), monthsLeft);
      EXPECT_EQ(c.shown(payment::kPayableDateValue), due);
      c.type(payment::kPaymentBox, amount);
      c.click(payment::kReceiptButton);
      EXPECT_TRUE(c.dialog().ended());
    });
    user.on(find::kDialog, FindBy(kAccount));
    runTask(RunPaymentDialog);
  }
};

TEST_F(WorkedLoanFlow, IssuedAndPaidOffByteForByte) {
  startWith(ShiftBranch(), ShiftStock(5000), {});

  // The client.
  addWorkedClient();
  ASSERT_EQ(messages().back(), kUpdateLogged);

  // The loan.
  user.answer(platform::kAnswerOk);
  user.on(loan::kDialog, [](ScriptContext& c) {
    c.click(loan::kFindButton);
    c.type(loan::kAmountBox, "1000");
    c.type(loan::kRateBox, "30");
    c.pickDate(loan::kCalendar, 2007, 1, 15);
    EXPECT_EQ(c.shown(loan::kTotalOwedValue), " 1300.00");
    EXPECT_EQ(c.shown(loan::kMonthsValue), "3");
    EXPECT_EQ(c.shown(loan::kInstallmentValue), " 433.00");
    c.click(loan::kInvoiceButton);
    EXPECT_TRUE(c.dialog().ended());
  });
  user.on(find::kDialog, FindBy(kAccount));
  runTask(RunLoanDialog);
  std::vector<std::string> log = {std::string("12000041,17,M JONES") + kLogStamp};
  // The opening stock stays 5000 throughout; the units on hand and the counts move.
  StockRecord stock = ShiftStock(5000, 0, 1, 1);
  StoreAmount(stock.unitsOnHand, 4000);
  expectFiles(true, BranchWith("42", "18", "96"), stock, LoanAfter("", 1300, 433, 3, "28112006"),
              log);

  // A second loan is refused while this one runs.
  user.on(loan::kDialog, [](ScriptContext& c) {
    c.click(loan::kFindButton);
    EXPECT_EQ(c.shown(loan::kActiveLoanValue), "YES");
    c.type(loan::kAmountBox, "100");
    c.type(loan::kRateBox, "30");
    c.pickDate(loan::kCalendar, 2007, 1, 15);
    EXPECT_EQ(c.shown(loan::kInstallmentValue), "");
    c.click(loan::kInvoiceButton);
    c.escape();
  });
  user.on(find::kDialog, FindBy(kAccount));
  runTask(RunLoanDialog);
  EXPECT_EQ(messages().back(), kLoanNotReady);

  // The three payments.
  pay("433", " 433.00", " 1300.00", "3", "28112006");
  log.push_back(std::string("97,12000041,M JONES") + kLogStamp);
  stock.paymentsThisShift = 1;
  StoreAmount(stock.unitsOnHand, 4433);
  expectFiles(true, BranchWith("42", "18", "97"), stock,
              LoanAfter("97", 867, 433.5L, 2, "28122006"), log);

  pay("433.50", " 433.50", " 867.00", "2", "28122006");
  log.push_back(std::string("98,12000041,M JONES") + kLogStamp);
  stock.paymentsThisShift = 2;
  StoreAmount(stock.unitsOnHand, 4866.5L);
  // 867 - 433.50 = 433.50 rounds to the even 434.
  expectFiles(true, BranchWith("42", "18", "98"), stock, LoanAfter("98", 434, 434, 1, "28012007"),
              log);

  pay("434", " 434.00", " 434.00", "1", "28012007");
  log.push_back(std::string("99,12000041,M JONES") + kLogStamp);
  stock.paymentsThisShift = 3;
  StoreAmount(stock.unitsOnHand, 5300.5L);
  // Settled: all zero, the due date kept, the active-loan flag cleared.
  expectFiles(false, BranchWith("42", "18", "99"), stock, LoanAfter("99", 0, 0, 0, "28012007"),
              log);

  // Each posting handed over its document: the invoice, then three receipts.
  ASSERT_EQ(documents.size(), 4u);
  EXPECT_EQ(documents[0].which, ClientDocument::LoanInvoice);
  for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(documents[i].which, ClientDocument::PaymentReceipt);
  const std::string last = Compose(documents[3]);
  EXPECT_NE(last.find("Receipt no #    99"), std::string::npos) << last;
  EXPECT_NE(last.find(" 434.00\t 0\t 0\t0\r\n"), std::string::npos) << last;
  EXPECT_NE(last.find("20061006    09:30:00"), std::string::npos) << last;

  // Settled, the client may borrow again.
  user.on(loan::kDialog, [](ScriptContext& c) {
    c.click(loan::kFindButton);
    EXPECT_EQ(c.shown(loan::kActiveLoanValue), "NO");
    c.type(loan::kAmountBox, "100");
    c.type(loan::kRateBox, "30");
    c.pickDate(loan::kCalendar, 2007, 1, 15);
    EXPECT_EQ(c.shown(loan::kInstallmentValue), " 43.00");
    c.escape();
  });
  user.on(find::kDialog, FindBy(kAccount));
  runTask(RunLoanDialog);
}

}  // namespace
}  // namespace credora::test
