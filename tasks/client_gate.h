// What every client dialog (accounts, loans, payments, account report) does as it opens and
// closes: the shift and client preconditions, and holding the client file mapped while open.
#pragma once

#include "platform/dialog.h"

namespace credora {

enum class ClientNeeds {
  Shift,             // the account dialog: a shift in progress
  ShiftAndAccounts,  // loans, payments, reports: also at least one client
};

// The skeleton of a client dialog. init sets the current dialog handle, refuses to open
// without what `needs` names (the dialog closes after a warning), maps and scans the client
// file (closing on failure), and only then calls prepare. Every way out, whether EXIT,
// Escape, the close box or the close after a posting, unmaps the file.
class ClientDialogProc : public platform::DialogProc {
 public:
  explicit ClientDialogProc(ClientNeeds needs) : needs_(needs) {}

  void init(platform::Dialog& dialog) final;
  void closing(platform::Dialog& dialog) override;

 protected:
  // The dialog's own preparation, with the file mapped and slot 0 selected.
  virtual void prepare(platform::Dialog& dialog) = 0;

 private:
  ClientNeeds needs_;
};

}  // namespace credora
