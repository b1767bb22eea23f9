// The loan dialog (template 2000, "Loan Transaction"): issues a loan to a client found
// through the find dialog, against the branch's stock.
#pragma once

#include "platform/dialog.h"

namespace credora {

// Runs the dialog modally, owned by `owner`.
void RunLoanDialog(platform::Dialog& owner);

}  // namespace credora
