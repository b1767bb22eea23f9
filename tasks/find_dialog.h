// The find dialog (template 1900): selects a client by account number or ID number in the
// client file that the calling dialog holds mapped.
#pragma once

#include "platform/dialog.h"

namespace credora {

// Runs the dialog modally, owned by `owner`. Its only result is the account file's current
// account, which callers show afterwards whatever happened. It keeps a handle of its own, so
// the caller's current dialog handle stays valid.
void RunFindAccount(platform::Dialog& owner);

}  // namespace credora
