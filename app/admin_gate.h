// The admin gate: the administrator tasks open only with the password in the main dialog's box.
#pragma once

#include "platform/dialog.h"

namespace credora::app {

// True when the password box holds exactly the administrator password; otherwise tells the
// user and returns false. The box is never cleared.
bool AdminGate(platform::Dialog& mainDialog);

}  // namespace credora::app
