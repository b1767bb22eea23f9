// The payment dialog (template 2100, "Payment Receipt"): an installment on a client's latest
// loan, with the client's loan history.
#pragma once

#include "platform/dialog.h"

namespace credora {

// Runs the dialog modally, owned by `owner`.
void RunPaymentDialog(platform::Dialog& owner);

}  // namespace credora
