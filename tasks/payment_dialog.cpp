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
#include "store/loan_file.h"
#include "tasks/client_documents.h"
#include "tasks/client_gate.h"
#include "tasks/find_dialog.h"
#include "tasks/loan_math.h"
#include "tasks/payment_dialog_history.h"
#include "tasks/posting_message.h"
#include "tasks/postings/payment_posting.h"

namespace credora {
namespace {

using platform::Dialog;
namespace ids = resources::payment;

constexpr std::size_t kAmountWidth = kTypedAmountChars + 1;
constexpr std::size_t kInvoiceWidth = sizeof(LoanRecord{}.invoiceNumber);

class PaymentProc : public ClientDialogProc {
 public:
  PaymentProc() : ClientDialogProc(ClientNeeds::ShiftAndAccounts) {}

  void command(Dialog& dialog, int id) override {
    switch (id) {
      case ids::kFindButton:
        return findClient(dialog);
      case ids::kReceiptButton:
        if (!activeLoan_) return platform::Refuse(dialog, resources::kNotActiveLoan);
        if (!post(dialog)) return;
        ShowPaymentReceipt(dialog, [branch = Branch(), client = Accounts().current(), loan = loan_,
                                    paid = paid_, date = today_, time = time_] {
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

  // Posts the payment; false (and a message) when it was not, with nothing changed.
  bool post(Dialog& dialog) {
    const PaymentPosted posted = PostPayment(
        {Accounts().currentAccount(), dialog.text(ids::kMinimumDueValue),
         dialog.text(ids::kMaximumDueValue), dialog.text(ids::kPaymentBox, kAmountWidth),
         dialog.text(ids::kLastInvoiceValue, kInvoiceWidth), dialog.text(ids::kMonthsLeftValue),
         dialog.text(ids::kPayableDateValue)});
    if (!posted.result.done()) {
      TellNotPosted(dialog, posted.result, FailureStyle::kError);
      return false;
    }
    loan_ = posted.loan;
    paid_ = posted.paid;
    time_ = posted.time;
    return true;
  }

  bool activeLoan_ = false;
  LoanRecord loan_{};  // the loan record as the last posted payment left it
  Amount paid_ = 0;    // the amount of the last posted payment, which the receipt prints
  std::string today_;  // "yyyyMMdd" at opening, which the receipt prints
  std::string time_;   // the time of the posting's log line, which the receipt prints
};

}  // namespace

void RunPaymentDialog(platform::Dialog& owner) {
  PaymentProc proc;
  platform::RunModal(ids::Template(), proc, &owner);
}

}  // namespace credora
