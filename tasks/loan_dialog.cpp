#include "tasks/loan_dialog.h"

#include <string>

#include "convert/amount.h"
#include "convert/clock.h"
#include "convert/text.h"
#include "documents/loan_invoice.h"
#include "platform/message_box.h"
#include "resources/client_messages.h"
#include "resources/loan_template.h"
#include "resources/messages.h"
#include "store/account_file.h"
#include "store/branch_file.h"
#include "store/loan_file.h"
#include "store/stock_file.h"
#include "tasks/client_documents.h"
#include "tasks/client_gate.h"
#include "tasks/find_dialog.h"
#include "tasks/loan_math.h"
#include "tasks/posting_message.h"
#include "tasks/postings/loan_posting.h"

namespace credora {
namespace {

using platform::Dialog;
namespace ids = resources::loan;

constexpr std::size_t kAmountWidth = kTypedAmountChars + 1;
constexpr std::size_t kAccountWidth = sizeof(LoanRecord{}.accountNumber);

class LoanProc : public ClientDialogProc {
 public:
  LoanProc() : ClientDialogProc(ClientNeeds::ShiftAndAccounts) {}

  void command(Dialog& dialog, int id) override {
    switch (id) {
      case ids::kFindButton:
        return findClient(dialog);
      case ids::kInvoiceButton:
        return invoice(dialog);
      default:
        DialogProc::command(dialog, id);
    }
  }

  // Any notification of the amount or rate box, a change of text or of the focus alike.
  void notify(Dialog& dialog, int id, platform::Notify what) override {
    (void)what;
    if (id != ids::kAmountBox && id != ids::kRateBox) return;
    computeTotalOwed(dialog);
    computeInstallment(dialog);
  }

  void dateSelected(Dialog& dialog, int id, int year, int month, int day) override {
    if (id != ids::kCalendar) return;
    todayYearFirst_ = DateStamp(DatePicture::YearMonthDay);
    endYearFirst_ = DateStampOf({year, month, day}, DatePicture::YearMonthDay);
    term_ = ComputeTerm(todayYearFirst_, endYearFirst_);
    dialog.setText(ids::kEndDateValue, term_.endDate);
    dialog.setText(ids::kMonthsValue, term_.monthsText);
    computeInstallment(dialog);
  }

 protected:
  void prepare(Dialog& dialog) override {
    LoanBuffer() = LoanRecord{};
    dialog.setText(ids::kTodayValue, DateStamp(DatePicture::YearMonthDay));
    dialog.setText(ids::kAvailableValue, FormatAmount(LoadAmount(Stock().unitsOnHand)));
    // The rate starts at the minimum; putting it in the box runs the computation at once.
    dialog.setText(ids::kRateBox, FormatAmount(LoadAmount(Branch().fixedLoanRate)));
  }

 private:
  void computeTotalOwed(Dialog& dialog) {
    const TotalOwed owed = ComputeTotalOwed(dialog.text(ids::kAmountBox, kAmountWidth),
                                            dialog.text(ids::kRateBox, kAmountWidth),
                                            LoadAmount(Branch().fixedLoanRate));
    amountsValid_ = owed.valid;
    dialog.setText(ids::kAmountInitialValue, owed.amountText);
    dialog.setText(ids::kRateOfLoanValue, owed.rateText);
    dialog.setText(ids::kTotalOwedValue, owed.totalText);
  }

  void computeInstallment(Dialog& dialog) {
    const Installment installment = ComputeInstallment(
        amountsValid_, term_.valid, accountEligible_, dialog.text(ids::kAmountBox, kAmountWidth),
        dialog.text(ids::kTotalOwedValue), term_.months, LoadAmount(Stock().unitsOnHand));
    ready_ = installment.ready;
    dialog.setText(ids::kInstallmentValue, installment.text);
  }

  void findClient(Dialog& dialog) {
    RunFindAccount(dialog);
    const AccountRecord& client = Accounts().current();
    dialog.setText(ids::kAccountValue, FieldText(client.accountNumber));
    dialog.setText(ids::kNameValue, std::string(FieldText(client.surname)) + "," +
                                        std::string(FieldText(client.clientName)));
    dialog.setText(ids::kIdValue, FieldText(client.idNumber));
    dialog.setText(ids::kTelephoneValue, FieldText(client.telephone));
    const bool active = client.activeLoan == 1;
    dialog.setText(ids::kActiveLoanValue,
                   active ? resources::kActiveLoanYes : resources::kActiveLoanNo);
    // An empty slot (a file emptied behind the start-up probe's back) is no client: a loan
    // must never go to an empty account number.
    accountEligible_ = IsUsed(client) && !active;
    computeInstallment(dialog);
  }

  void invoice(Dialog& dialog) {
    if (!ready_) return platform::Refuse(dialog, resources::kLoanNotReady);
    if (!platform::Ask(dialog, resources::kInvoiceQuestion,
                       platform::kMbOkCancel | platform::kMbIconWarning)) {
      return;
    }
    post(dialog);
  }

  void post(Dialog& dialog) {
    const LoanPosted posted = PostLoan(
        {Accounts().currentAccount(), dialog.text(ids::kAccountValue, kAccountWidth),
         dialog.text(ids::kAmountBox, kAmountWidth), dialog.text(ids::kRateBox, kAmountWidth),
         dialog.text(ids::kTotalOwedValue), dialog.text(ids::kInstallmentValue), term_.months,
         todayYearFirst_, endYearFirst_, term_.firstDueDate});
    if (!posted.result.done()) return TellNotPosted(dialog, posted.result, FailureStyle::kError);
    ShowLoanInvoice(dialog, [branch = Branch(), client = Accounts().current(), loan = posted.loan,
                             time = posted.time] { BuildLoanInvoice(branch, client, loan, time); });
    dialog.close();
  }

  bool amountsValid_ = false;
  bool accountEligible_ = false;
  bool ready_ = false;
  LoanTerm term_;  // its valid flag is the "term valid" mark
  std::string todayYearFirst_;
  std::string endYearFirst_;
};

}  // namespace

void RunLoanDialog(platform::Dialog& owner) {
  LoanProc proc;
  platform::RunModal(ids::Template(), proc, &owner);
}

}  // namespace credora
