// The command line, read before any window exists and without a display: the options that
// choose the data folder and the commands that run without a window. Standard library only.
#pragma once

#include <string>
#include <vector>

namespace credora::app {

enum class Action {
  kWindow,  // no command: the windowed program
  kHelp,
  kVersion,
  kBackup,
  kRestore,
  kExport,
  kCheck,
  kUsageError,
};

enum class FolderChoice {
  kWorkingDirectory,  // no option: the folder the program was started in
  kGiven,             // --data DIR
  kUser,              // --user-data: the per-user folder, as the desktop menu entry starts it
};

struct CommandLine {
  Action action = Action::kWindow;
  FolderChoice folder = FolderChoice::kWorkingDirectory;
  std::string dataFolder;  // the DIR of --data
  std::string target;      // the FILE of --backup (empty: the default name) or --restore, the
                           // DIR of --export or of --check (empty: the data folder)
  std::string error;       // one line, with kUsageError
};

// `arguments` without the program's name. An option's value may follow it as the next argument
// or after "=" ("--data DIR", "--data=DIR"); a next argument that starts with "-" is not taken
// as a value.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

std::string UsageText();
std::string VersionText();  // "Credora 1.0"

// Exit codes of the commands.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

}  // namespace credora::app
