// The outputs program (conversions, a posting through the dialogs, a printed invoice) run
// under locales that write numbers differently, each run compared byte for byte with a run
// under the C locale. The application object switches the C library to the user's locale at
// start, so each run is a process of its own with the locale in its environment.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/waiting.h"

extern char** environ;

namespace credora::test {
namespace {

struct LocaleRun {
  int status = -1;         // as waitpid gives it
  std::string locale;      // the "locale" record: what the run found
  std::string transcript;  // every other record
  std::string output;      // what the program wrote to its terminal
};

constexpr int kPatienceSeconds = 300;

bool SetsLocale(std::string_view entry) {
  return entry.starts_with("LC_") || entry.starts_with("LANG=") || entry.starts_with("LANGUAGE=") ||
         entry.starts_with("CREDORA_TRANSCRIPT=");
}

// Runs the outputs program with `locale` as the whole of its locale settings.
LocaleRun RunUnder(const std::string& locale) {
  const std::filesystem::path base =
      std::filesystem::temp_directory_path() / ("credora-locale-" + std::to_string(::getpid()));
  std::filesystem::create_directories(base);
  const std::string transcriptPath = (base / (locale + ".transcript")).string();
  const std::string outputPath = (base / (locale + ".output")).string();

  std::vector<std::string> settings;
  for (char** entry = environ; *entry; ++entry) {
    if (!SetsLocale(*entry)) settings.emplace_back(*entry);
  }
  settings.push_back("LC_ALL=" + locale);
  settings.push_back("LANG=" + locale);
  settings.push_back("CREDORA_TRANSCRIPT=" + transcriptPath);
  std::vector<char*> envp;
  for (std::string& setting : settings) envp.push_back(setting.data());
  envp.push_back(nullptr);

  std::string program = CREDORA_LOCALE_OUTPUTS;
  std::string brief = "--gtest_brief=1";
  char* argv[] = {program.data(), brief.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  LocaleRun run;
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data()) == 0) {
    // A dialog that nobody answers would wait for ever: stop the run after a generous while.
    if (const std::optional<int> status =
            WaitForExit(child, std::chrono::seconds(kPatienceSeconds))) {
      run.status = *status;
    } else {
      ::kill(child, SIGKILL);
      ::waitpid(child, &run.status, 0);
      run.output += "stopped after " + std::to_string(kPatienceSeconds) + " s\n";
    }
  }
  posix_spawn_file_actions_destroy(&actions);

  run.output = ReadFileBytes(outputPath) + run.output;
  const std::string transcript = ReadFileBytes(transcriptPath);
  std::filesystem::remove_all(base);
  for (std::size_t at = 0; at < transcript.size();) {
    std::size_t end = transcript.find('\n', at);
    end = end == std::string::npos ? transcript.size() : end + 1;
    const std::string_view line(transcript.data() + at, end - at);
    if (line.starts_with("locale: ")) {
      run.locale = std::string(line.substr(8, line.size() - 9));
    } else {
      run.transcript += line;
    }
    at = end;
  }
  return run;
}

// "" when the two are the same, else the first line where they part, from both.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  if (expected == actual) return "";
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  const auto lineAround = [at](const std::string& text) {
    const std::size_t start = at == 0 ? 0 : text.rfind('\n', at - 1);
    const std::size_t from = start == std::string::npos || at == 0 ? 0 : start + 1;
    return text.substr(from, text.find('\n', from) - from);
  };
  return "first difference at byte " + std::to_string(at) + "\n  C:     " + lineAround(expected) +
         "\n  other: " + lineAround(actual);
}

struct LocaleCase {
  const char* name;
  const char* libraryPoint;  // the decimal mark of the C library under that locale
  const char* toolkit;       // the toolkit's name for it
  const char* toolkitPoint;  // and its decimal mark
};

void PrintTo(const LocaleCase& c, std::ostream* out) {
  *out << c.name;
}

class EveryLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(EveryLocale, ShowsWritesAndPrintsWhatTheCLocaleDoes) {
  const LocaleRun c = RunUnder("C");
  ASSERT_EQ(c.status, 0) << c.output;
  ASSERT_EQ(c.locale, "numeric=C point=. toolkit=C point=.");
  ASSERT_FALSE(c.transcript.empty());

  const LocaleCase& locale = GetParam();
  const LocaleRun run = RunUnder(locale.name);
  ASSERT_EQ(run.status, 0) << run.output;
  // A locale the machine lacks falls back to C and would prove nothing (scripts/deps.sh
  // generates the ones named here).
  ASSERT_EQ(run.locale, std::string("numeric=") + locale.name + " point=" + locale.libraryPoint +
                            " toolkit=" + locale.toolkit + " point=" + locale.toolkitPoint)
      << "is " << locale.name << " installed?";
  EXPECT_EQ(FirstDifference(c.transcript, run.transcript), "");
}

INSTANTIATE_TEST_SUITE_P(Locales, EveryLocale,
                         // The C library of Debian 12 writes a point for en_ZA, the toolkit a
                         // comma; de_DE has a comma in both, en_US a point in both (and a
                         // 12-hour time format).
                         ::testing::Values(LocaleCase{"en_US.UTF-8", ".", "en_US", "."},
                                           LocaleCase{"en_ZA.UTF-8", ".", "en_ZA", ","},
                                           LocaleCase{"de_DE.UTF-8", ",", "de_DE", ","}),
                         [](const auto& test) { return std::string(test.param.toolkit); });

}  // namespace
}  // namespace credora::test
