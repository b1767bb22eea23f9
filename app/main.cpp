// The command line is read first, without a window or a display; only the windowed program
// makes the Qt application.
#include <cstdio>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/command_line.h"
#include "app/data_commands.h"

int main(int argc, char** argv) {
  using namespace credora::app;
  const CommandLine line =
      ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  switch (line.action) {
    case Action::kHelp:
      std::fputs(UsageText().c_str(), stdout);
      return kExitSuccess;
    case Action::kVersion:
      std::puts(VersionText().c_str());
      return kExitSuccess;
    case Action::kUsageError:
      std::fprintf(stderr, "credora: %s\n", line.error.c_str());
      std::fputs(UsageText().c_str(), stderr);
      return kExitUsage;
    case Action::kWindow:
      return RunApplication(argc, argv, {}, {line.folder, line.dataFolder});
    default:
      return RunDataCommand(line);
  }
}
