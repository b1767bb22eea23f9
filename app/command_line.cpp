#include "app/command_line.h"

#include <optional>
#include <string_view>

#include "convert/version.h"

namespace credora::app {
namespace {

enum class Value { kNone, kOptional, kRequired };

struct OptionRule {
  std::string_view name;
  Value value;
  std::optional<Action> action;  // a command; none for the data folder options
  std::string_view valueName = {};
};

constexpr OptionRule kOptions[] = {
    {"--help", Value::kNone, Action::kHelp},
    {"-h", Value::kNone, Action::kHelp},
    {"--version", Value::kNone, Action::kVersion},
    {"--data", Value::kRequired, std::nullopt, "a folder"},
    {"--user-data", Value::kNone, std::nullopt},
    {"--backup", Value::kOptional, Action::kBackup, "a file"},
    {"--restore", Value::kRequired, Action::kRestore, "a file"},
    {"--export", Value::kRequired, Action::kExport, "a folder"},
    {"--check", Value::kOptional, Action::kCheck, "a folder"},
};

const OptionRule* FindOption(std::string_view name) {
  for (const OptionRule& rule : kOptions) {
    if (rule.name == name) return &rule;
  }
  return nullptr;
}

CommandLine UsageError(std::string error) {
  CommandLine line;
  line.action = Action::kUsageError;
  line.error = std::move(error);
  return line;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  std::optional<Action> command;
  bool folderChosen = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const std::size_t equals = argument.starts_with("--") ? argument.find('=') : std::string::npos;
    const std::string name = argument.substr(0, equals);
    const OptionRule* rule = FindOption(name);
    if (rule == nullptr) {
      return UsageError(argument.starts_with("-") ? "unknown option '" + name + "'"
                                                  : "unexpected argument '" + argument + "'");
    }

    std::optional<std::string> value;
    if (equals != std::string::npos) {
      if (rule->value == Value::kNone) return UsageError(name + " takes no value");
      value = argument.substr(equals + 1);
      if (value->empty()) return UsageError(name + " needs a value after '='");
    } else if (rule->value != Value::kNone && i + 1 < arguments.size() &&
               !arguments[i + 1].starts_with("-")) {
      value = arguments[++i];
    }
    if (rule->value == Value::kRequired && !value) {
      return UsageError(name + " needs " + std::string(rule->valueName));
    }

    if (rule->action) {
      if (command && *command != *rule->action) {
        return UsageError("only one command may be given at a time");
      }
      if (command) return UsageError(name + " is given twice");
      command = rule->action;
      line.target = value.value_or("");
      continue;
    }
    if (folderChosen) return UsageError("--data and --user-data choose the data folder once");
    folderChosen = true;
    line.folder = name == "--data" ? FolderChoice::kGiven : FolderChoice::kUser;
    line.dataFolder = value.value_or("");
  }
  line.action = command.value_or(Action::kWindow);
  return line;
}

std::string UsageText() {
  return "Usage: credora [--data DIR | --user-data] [COMMAND]\n"
         "\n"
         "Without a command the program opens its window. The data files are kept in the\n"
         "working directory, or in the folder that --data or --user-data chooses.\n"
         "\n"
         "Options:\n"
         "  --data DIR       keep the data files in DIR\n"
         "  --user-data      keep them in the per-user folder, $XDG_DATA_HOME/credora\n"
         "                   (by default ~/.local/share/credora), made on first start;\n"
         "                   the desktop menu entry starts the program this way\n"
         "\n"
         "Commands:\n"
         "  --backup [FILE]  write a backup archive (tar) of the data files to FILE;\n"
         "                   by default credora-backup-YYYYMMDD-HHMMSS.tar in the\n"
         "                   working directory\n"
         "  --restore FILE   check the backup archive FILE whole, then put its files in\n"
         "                   place of the data files; the replaced files are kept in the\n"
         "                   backups folder beside them (not while the window is open)\n"
         "  --export DIR     write clients.csv, loans.csv and log.csv into DIR\n"
         "  --check [DIR]    check that the data files in DIR (by default the data\n"
         "                   folder) agree with each other; prints each problem found,\n"
         "                   changes nothing\n"
         "  -h, --help       show this text\n"
         "  --version        show the program's version\n"
         "\n"
         "At every shift end the program also writes a backup into the folder backups/\n"
         "beside the data files, where the newest 30 are kept.\n"
         "\n"
         "Exit status: 0 done, 1 failed (the reason is printed) or --check found problems,\n"
         "2 wrong command line.\n";
}

std::string VersionText() {
  return std::string(kProgramName) + " " + kProgramVersion;
}

}  // namespace credora::app
