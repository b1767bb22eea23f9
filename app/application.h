// The entry: one instance per user, then the main dialog. Every path ends with exit code 0.
#pragma once

#include "app/main_dialog.h"

namespace credora::app {

int RunApplication(int argc, char** argv, const MainDialogOptions& options = {});

}  // namespace credora::app
