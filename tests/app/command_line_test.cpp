// The command line as parsed before anything else: every option, its value forms, and the
// mistakes that end with a one-line error.
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace credora::app {
namespace {

struct Case {
  std::vector<std::string> arguments;
  Action action;
  FolderChoice folder = FolderChoice::kWorkingDirectory;
  std::string dataFolder = {};
  std::string target = {};
};

TEST(CommandLine, OptionsAndTheirValues) {
  const Case cases[] = {
      {{}, Action::kWindow},
      {{"--help"}, Action::kHelp},
      {{"-h"}, Action::kHelp},
      {{"--version"}, Action::kVersion},
      {{"--data", "/srv/branch"}, Action::kWindow, FolderChoice::kGiven, "/srv/branch"},
      {{"--data=/srv/branch"}, Action::kWindow, FolderChoice::kGiven, "/srv/branch"},
      {{"--user-data"}, Action::kWindow, FolderChoice::kUser},
      {{"--backup"}, Action::kBackup},
      {{"--backup", "today.tar"},
       Action::kBackup,
       FolderChoice::kWorkingDirectory,
       "",
       "today.tar"},
      {{"--backup=today.tar"}, Action::kBackup, FolderChoice::kWorkingDirectory, "", "today.tar"},
      // An optional value is not taken from the next option.
      {{"--backup", "--data", "d"}, Action::kBackup, FolderChoice::kGiven, "d"},
      {{"--user-data", "--backup", "b.tar"}, Action::kBackup, FolderChoice::kUser, "", "b.tar"},
      {{"--restore", "b.tar", "--data", "d"}, Action::kRestore, FolderChoice::kGiven, "d", "b.tar"},
      {{"--export", "out"}, Action::kExport, FolderChoice::kWorkingDirectory, "", "out"},
      {{"--data", "d", "--export=out"}, Action::kExport, FolderChoice::kGiven, "d", "out"},
      {{"--check"}, Action::kCheck},
      {{"--check", "/srv/copy"}, Action::kCheck, FolderChoice::kWorkingDirectory, "", "/srv/copy"},
      {{"--user-data", "--check"}, Action::kCheck, FolderChoice::kUser},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& argument : c.arguments) shown += argument + " ";
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.action, c.action) << shown << line.error;
    EXPECT_EQ(line.folder, c.folder) << shown;
    EXPECT_EQ(line.dataFolder, c.dataFolder) << shown;
    EXPECT_EQ(line.target, c.target) << shown;
  }
}

TEST(CommandLine, MistakesGiveOneLineErrors) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--bogus=1"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option '-x'"},
      {{"stray"}, "unexpected argument 'stray'"},
      {{"--data"}, "--data needs a folder"},
      {{"--data="}, "--data needs a value after '='"},
      {{"--data", "--backup"}, "--data needs a folder"},
      {{"--restore"}, "--restore needs a file"},
      {{"--export"}, "--export needs a folder"},
      {{"--help=me"}, "--help takes no value"},
      {{"--user-data=x"}, "--user-data takes no value"},
      {{"--backup", "a", "b"}, "unexpected argument 'b'"},
      {{"--backup", "--export", "out"}, "only one command may be given at a time"},
      {{"--version", "--help"}, "only one command may be given at a time"},
      {{"--export", "a", "--export", "b"}, "--export is given twice"},
      {{"--check", "a", "--export", "b"}, "only one command may be given at a time"},
      {{"--check=", "a"}, "--check needs a value after '='"},
      {{"--data", "a", "--user-data"}, "--data and --user-data choose the data folder once"},
      {{"--data", "a", "--data", "b"}, "--data and --user-data choose the data folder once"},
  };
  for (const auto& [arguments, error] : cases) {
    const CommandLine line = ParseCommandLine(arguments);
    EXPECT_EQ(line.action, Action::kUsageError) << error;
    EXPECT_EQ(line.error, error);
    EXPECT_EQ(line.error.find('\n'), std::string::npos);
  }
}

TEST(CommandLine, TheUsageNamesEveryOptionAndTheVersionIsTheProducts) {
  const std::string usage = UsageText();
  for (const char* option :
       {"--data DIR", "--user-data", "--backup [FILE]", "--restore FILE", "--export DIR",
        "--check [DIR]", "--help", "--version", "~/.local/share/credora"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(VersionText(), "Credora 1.0");
}

}  // namespace
}  // namespace credora::app
