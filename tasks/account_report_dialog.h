// The account report dialog (template 2200): chooses the client whose account detail report
// is printed. It changes no data.
#pragma once

#include "platform/dialog.h"

namespace credora {

// Runs the dialog modally, owned by `owner`.
void RunAccountReportDialog(platform::Dialog& owner);

}  // namespace credora
