// The entry of the windowed program: one instance per user, the data folder, then the main
// dialog. Ends with exit code 0, or 1 when the data folder cannot be used.
#pragma once

#include <string>

#include "app/command_line.h"
#include "app/main_dialog.h"

namespace credora::app {

struct DataFolderStart {
  FolderChoice choice = FolderChoice::kWorkingDirectory;
  std::string given;  // with kGiven
};

int RunApplication(int argc, char** argv, const MainDialogOptions& options = {},
                   const DataFolderStart& folder = {});

}  // namespace credora::app
