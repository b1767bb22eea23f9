#include "tasks/account_report_dialog.h"

#include <string>

#include "convert/clock.h"
#include "convert/text.h"
#include "documents/account_report.h"
#include "platform/message_box.h"
#include "resources/account_report_template.h"
#include "resources/messages.h"
#include "store/account_file.h"
#include "store/branch_file.h"
#include "store/loan_file.h"
#include "tasks/client_documents.h"
#include "tasks/client_gate.h"
#include "tasks/find_dialog.h"

namespace credora {
namespace {

using platform::Dialog;
namespace ids = resources::account_report;

class AccountReportProc : public ClientDialogProc {
 public:
  AccountReportProc() : ClientDialogProc(ClientNeeds::ShiftAndAccounts) {}

  void command(Dialog& dialog, int id) override {
    switch (id) {
      case ids::kFindButton:
        return findClient(dialog);
      case ids::kReportButton:
        return report(dialog);
      default:
        DialogProc::command(dialog, id);
    }
  }

 protected:
  void prepare(Dialog& dialog) override {
    (void)dialog;
    clientChosen_ = false;
  }

 private:
  // Whatever happened in the find dialog, its current account is the client chosen.
  void findClient(Dialog& dialog) {
    RunFindAccount(dialog);
    const AccountRecord& client = Accounts().current();
    dialog.setText(ids::kAccountValue, FieldText(client.accountNumber));
    dialog.setText(ids::kSurnameValue, std::string(FieldText(client.surname)) + "," +
                                           std::string(FieldText(client.clientName)));
    dialog.setText(ids::kIdValue, FieldText(client.idNumber));
    clientChosen_ = true;
  }

  void report(Dialog& dialog) {
    if (!clientChosen_) {
      platform::Refuse(dialog, resources::kCanceled);
      return;
    }
    // The report takes its date and time as it is composed and reads the loan file itself;
    // only the client's own records are handed over, the rest are passed by in place.
    ShowAccountReport(dialog, [branch = Branch(), client = Accounts().current()] {
      const std::string account(FieldText(client.accountNumber));
      BuildAccountReport(branch, client, DateStamp(DatePicture::YearMonthDay), TimeStamp(),
                         [&account](const LoanVisitor& visit) { ReadClientLoans(account, visit); });
    });
    dialog.close();
  }

  bool clientChosen_ = false;
};

}  // namespace

void RunAccountReportDialog(platform::Dialog& owner) {
  AccountReportProc proc;
  platform::RunModal(ids::Template(), proc, &owner);
}

}  // namespace credora
