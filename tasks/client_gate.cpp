#include "tasks/client_gate.h"

#include "platform/message_box.h"
#include "resources/messages.h"
#include "store/account_file.h"
#include "store/branch_file.h"

namespace credora {
namespace {

using platform::Dialog;

// The refusal, or nullptr when the dialog may open.
const char* MissingPrecondition(ClientNeeds needs) {
  if (Branch().shiftInProgress == 0) return resources::kStartShiftFirst;
  if (needs == ClientNeeds::ShiftAndAccounts && !AccountsExist()) {
    return resources::kAddAccountFirst;
  }
  return nullptr;
}

}  // namespace

void ClientDialogProc::init(Dialog& dialog) {
  platform::SetCurrentDialog(&dialog);
  if (const char* refusal = MissingPrecondition(needs_)) {
    platform::Inform(dialog, refusal, platform::kMbIconWarning);
    dialog.close();
    return;
  }
  switch (Accounts().open()) {
    case AccountOpen::Ok:
      break;
    case AccountOpen::FileFailure:
      platform::Inform(dialog, kFileFailureMessage, platform::kMbOk);
      dialog.close();
      return;
    case AccountOpen::MapFailure:
      dialog.close();
      return;
  }
  Accounts().scan();
  prepare(dialog);
}

void ClientDialogProc::closing(Dialog& dialog) {
  (void)dialog;
  Accounts().close();
}

}  // namespace credora
