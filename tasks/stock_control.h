// Stock control (template 1600): booking units of the cash float in or out.
#pragma once

#include "platform/dialog.h"

namespace credora {

void RunStockControl(platform::Dialog& owner);

}  // namespace credora
