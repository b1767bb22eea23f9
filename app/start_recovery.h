// What must happen before anything reads the data files, whether the window opens or a command
// runs: a restore that was cut off is completed, and then a posting that was cut off is
// finished or taken back (store/recovery.h). The caller holds the data lock.
#pragma once

#include <string>

namespace credora::app {

// False with `error` when the data folder is left in a state that must not be read.
bool RecoverDataFolder(std::string& error);

}  // namespace credora::app
