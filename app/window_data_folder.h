// The data folder of the windowed program: the working directory as ever, or the folder that
// --data or --user-data chooses, made when missing and tried for writing before the main
// dialog reads anything; then whatever a cut-off restore left is finished.
#pragma once

#include <string>

#include "app/command_line.h"

namespace credora::app {

// False after telling the user in a message box what is wrong and where; the program then
// ends instead of failing later.
bool OpenDataFolder(FolderChoice choice, const std::string& given);

}  // namespace credora::app
