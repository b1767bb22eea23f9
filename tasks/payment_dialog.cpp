#include "tasks/payment_dialog.h"

#include <string>

#include "convert/amount.h"
#include "convert/clock.h"
#include "convert/text.h"
#include "documents/payment_receipt.h"
#include "platform/message_box.h"
#include "resources/client_messages.h"
#include "resources/messages.h"
#include "resources/payment_template.h"
#include "store/account_file.h"
#include "store/branch_file.h"
#include "store/event_log.h"
#include "store/loan_file.h"
#include "store/stock_file.h"
#include "tasks/client_documents.h"
#include "tasks/client_gate.h"
#include "tasks/find_dialog.h"
#include "tasks/loan_math.h"
#include "tasks/payment_dialog_history.h"

namespace credora {
namespace {

using platform::Dialog;
namespace ids = resources::payment;

constexpr std::size_t kAmountWidth = kTypedAmountChars + 1;
constexpr std::size_t kInvoiceWidth = sizeof(LoanRecord{}.invoiceNumber);

void Refuse(Dialog& dialog, const char* text) {
  platform::MessageBox(&dialog, text, platform::kCaption, platform::kMbIconError);
}

class PaymentProc : public ClientDialogProc {
 public:
  PaymentProc() : ClientDialogProc(ClientNeeds::ShiftAndAccounts) {}

  void command(Dialog& dialog, int id) override {
    switch (id) {
      case ids::kFindButton:
        return findClient(dialog);
      case ids::kReceiptButton:
        if (!activeLoan_) return Refuse(dialog, resources::kNotActiveLoan);
        if (!post(dialog)) return;
        ShowPaymentReceipt(dialog,
                           [branch = Branch(), client = Accounts().current(), loan = LoanBuffer(),
                            paid = paid_, date = today_, time = stamp_.time] {
                             BuildPaymentReceipt(branch, client, loan, paid, date, time);
                           });
        return dialog.close();
      default:
        DialogProc::command(dialog, id);
    }
  }

 protected:
  void prepare(Dialog& dialog) override {
    dialog.setListColumns(ids::kHistoryList, ids::kHistoryColumns);
    dialog.setListItemBackground(ids::kHistoryList, ids::kHistoryRed, ids::kHistoryGreen,
                                 ids::kHistoryBlue);
    today_ = DateStamp(DatePicture::YearMonthDay);
  }

 private:
  void findClient(Dialog& dialog) {
    dialog.clearList(ids::kHistoryList);
    RunFindAccount(dialog);
    const AccountRecord& client = Accounts().current();
    dialog.setText(ids::kAccountValue, FieldText(client.accountNumber));
    dialog.setText(ids::kSurnameValue, FieldText(client.surname));
    dialog.setText(ids::kIdValue, FieldText(client.idNumber));
    activeLoan_ = client.activeLoan == 1;
    dialog.setText(ids::kActiveLoanValue,
                   activeLoan_ ? resources::kActiveLoanYes : resources::kActiveLoanNo);
    listLoans(dialog, FieldText(client.accountNumber));
  }

  // One row per loan; the fields on the right show the last one, the latest loan. A client
  // without loans leaves them as they were.
  static void listLoans(Dialog& dialog, std::string_view account) {
    const std::vector<LoanRecord> loans = ClientLoans(account);
    for (const LoanRecord& loan : loans) {
      const int row = dialog.addListRow(ids::kHistoryList, FieldText(loan.invoiceNumber));
      dialog.setListCell(ids::kHistoryList, row, 1, FormatAmount(LoadAmount(loan.installment)));
      dialog.setListCell(ids::kHistoryList, row, 2, FormatAmount(LoadAmount(loan.balance)));
      dialog.setListCell(ids::kHistoryList, row, 3, FormatLong(MonthsLeft(loan)));
    }
    if (loans.empty()) return;
    const LoanRecord& latest = loans.back();
    dialog.setText(ids::kLastInvoiceValue, FieldText(latest.invoiceNumber));
    dialog.setText(ids::kMinimumDueValue, FormatAmount(LoadAmount(latest.installment)));
    dialog.setText(ids::kMaximumDueValue, FormatAmount(LoadAmount(latest.balance)));
    dialog.setText(ids::kMonthsLeftValue, FormatLong(MonthsLeft(latest)));
    dialog.setText(ids::kPayableDateValue, FieldText(latest.dueDate));
  }

  // Posts the payment; false (and a message) when it was refused, with nothing changed.
  bool post(Dialog& dialog) {
    const std::string minimumDue = dialog.text(ids::kMinimumDueValue);
    const std::string maximumDue = dialog.text(ids::kMaximumDueValue);
    const std::string payment = dialog.text(ids::kPaymentBox, kAmountWidth);
    const std::string invoice = dialog.text(ids::kLastInvoiceValue, kInvoiceWidth);
    const auto monthsLeft =
        static_cast<std::int32_t>(ParseDigits(dialog.text(ids::kMonthsLeftValue)));
    PaymentOutcome outcome;
    if (!minimumDue.empty() && !maximumDue.empty() && !payment.empty() && !invoice.empty()) {
      outcome =
          ComputePayment(payment, minimumDue, maximumDue, monthsLeft,
                         dialog.text(ids::kPayableDateValue), LoadAmount(Stock().unitsOnHand));
    }
    if (!outcome.accepted) {
      Refuse(dialog, resources::kInvalidPayment);
      return false;
    }

    // Everything that could refuse the posting is checked before anything changes: the loan
    // record to be rewritten (invoice and account number together, so a repeated invoice
    // number never reaches another client's loan) and room in the receipt counter.
    AccountFile& file = Accounts();
    const std::size_t slot = file.currentAccount();
    const std::string account(FieldText(file.slot(slot).accountNumber));
    if (!LoanExists(invoice, account)) {
      Refuse(dialog, kFileFailureMessage);
      return false;
    }
    BranchRecord branch = Branch();
    if (!StepCounter(branch.receiptCounter)) {
      Refuse(dialog, resources::kCounterFull);
      return false;
    }

    const std::uint8_t flagBefore = file.slot(slot).activeLoan;
    if (outcome.settled) file.slot(slot).activeLoan = 0;
    const BranchRecord branchBefore = Branch();
    if (!CommitBranch(branch)) return undo(dialog, slot, flagBefore, nullptr);
    const std::string receipt(FieldText(Branch().receiptCounter));
    const bool rewritten = RewriteLoan(invoice, account, [&](LoanRecord& loan) {
      SetFieldText(loan.lastReceipt, receipt);
      SetMonthsLeft(loan, outcome.monthsLeft);
      StoreAmount(loan.installment, outcome.installment);
      StoreAmount(loan.balance, outcome.balance);
      if (!outcome.settled) SetFieldText(loan.dueDate, NextDueDate(FieldText(loan.dueDate)));
    });
    if (!rewritten) return undo(dialog, slot, flagBefore, &branchBefore);
    bool written = !outcome.settled || file.commit(slot);

    StockRecord stock = Stock();
    StoreAmount(stock.unitsOnHand, outcome.unitsOnHandAfter);
    ++stock.paymentsThisShift;  // one byte: wraps from 255 to 0
    written = CommitStock(stock) && written;
    stamp_ = AppendLog(receipt + "," + std::string(FieldText(LoanBuffer().accountNumber)) + "," +
                       std::string(FieldText(Branch().shiftConsultant)));
    paid_ = outcome.payment;
    if (!written) {
      // The payment is on record, but a file behind it is not as it should be: no receipt
      // is handed out until that has been looked into.
      Refuse(dialog, kFileFailureMessage);
      dialog.close();
      return false;
    }
    return true;
  }

  // A posting whose loan record could not be written changes nothing: the active-loan flag
  // and the receipt counter are put back.
  bool undo(Dialog& dialog, std::size_t slot, std::uint8_t flagBefore,
            const BranchRecord* branchBefore) {
    Accounts().slot(slot).activeLoan = flagBefore;
    if (branchBefore != nullptr) CommitBranch(*branchBefore);
    Refuse(dialog, kFileFailureMessage);
    return false;
  }

  bool activeLoan_ = false;
  Amount paid_ = 0;    // the amount of the last posted payment, which the receipt prints
  std::string today_;  // "yyyyMMdd" at opening, which the receipt prints
  LogStamp stamp_;     // the posting's log line, whose time the receipt prints
};

}  // namespace

void RunPaymentDialog(platform::Dialog& owner) {
  PaymentProc proc;
  platform::RunModal(ids::Template(), proc, &owner);
}

}  // namespace credora
