// The commands that run without a window: backup, restore, export and check. Each prints what it
// did on standard output, or why it failed on standard error, and returns the exit code.
#pragma once

#include "app/command_line.h"

namespace credora::app {

int RunDataCommand(const CommandLine& line);

}  // namespace credora::app
