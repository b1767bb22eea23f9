// The account dialog (template 1800, "Add/Find/Edit"): shows one client at a time, browses
// all clients with a scroll bar, finds one, begins a new client and stores new or changed
// details in the mapped client file.
#pragma once

#include "platform/dialog.h"

namespace credora {

// Runs the dialog modally, owned by `owner`.
void RunAccountDialog(platform::Dialog& owner);

}  // namespace credora
