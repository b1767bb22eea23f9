// Branch set-up (template 1500): the administrator's dialog for the branch record.
#pragma once

#include "platform/dialog.h"

namespace credora {

// Runs the dialog modally, owned by `owner`.
void RunBranchSetUp(platform::Dialog& owner);

}  // namespace credora
