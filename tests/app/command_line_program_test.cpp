// The real program on the command line, without a display: it answers --help and --version,
// refuses mistakes with exit code 2, and backs up, restores, exports and checks the data folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "app/app_texts.h"
#include "app/command_line.h"
#include "convert/text.h"
#include "platform/single_instance.h"
#include "store/backup_archive.h"
#include "store/data_dir.h"
#include "store/data_restore.h"
#include "tests/app/real_binary.h"
#include "tests/support/file_bytes.h"
#include "tests/support/record_bytes.h"
#include "tests/support/sample_records.h"
#include "tests/support/waiting.h"

namespace credora::test {
namespace {

using Files = std::map<std::string, std::string>;

class CommandLineProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = program_.folder() + "/data";
    std::filesystem::create_directory(data_);
    original_ = {
        {"BRANCH.dat", Bytes(ShiftBranch())},
        {"STOCKF.dat", Bytes(StockOf(5000, 4000, 1, 1, 1))},
        {"LOGFLE.dat", "M JONES,06122026,08:00:00\r\n1200001,41,M JONES,06122026,09:00:00\r\n"},
        {"ACCFLE.dat", Bytes(Client("1200001", kIdA, "M\xD6LLER"))},
        {"TRNSFL.dat", Bytes(Loan("1200001", "41", 1300, 433.33L, 3))},
    };
    put(original_);
  }

  void put(const Files& files) const {
    for (const auto& [name, bytes] : files) WriteFileBytes(data_ + "/" + name, bytes);
  }
  Files dataFiles() const {
    Files files;
    for (const std::string& name : DataFileNames()) {
      if (std::filesystem::exists(data_ + "/" + name)) {
        files[name] = ReadFileBytes(data_ + "/" + name);
      }
    }
    return files;
  }
  std::vector<std::string> entries(const std::string& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  Finished run(const std::vector<std::string>& arguments) {
    return program_.run(arguments, program_.folder());
  }

  RealBinary program_;
  std::string data_;
  Files original_;
};

TEST_F(CommandLineProgram, HelpAndVersionAnswerWithoutADisplay) {
  const Finished help = run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out, app::UsageText());
  EXPECT_EQ(help.err, "");
  const Finished version = run({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "Credora 1.0\n");
  EXPECT_EQ(version.err, "");
}

TEST_F(CommandLineProgram, MistakesEndWithOneLineAndTheUsage) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--data"}, "--data needs a folder"},
      {{"--restore"}, "--restore needs a file"},
      {{"--export"}, "--export needs a folder"},
      {{"--backup", "--export", "x"}, "only one command may be given at a time"},
  };
  for (const auto& [arguments, error] : cases) {
    const Finished finished = run(arguments);
    EXPECT_EQ(finished.exitCode, 2) << error;
    EXPECT_EQ(finished.out, "");
    EXPECT_EQ(finished.err, "credora: " + error + "\n" + app::UsageText());
  }
}

TEST_F(CommandLineProgram, ABackupRestoresByteForByteAndKeepsWhatItReplaced) {
  const std::string archive = program_.folder() + "/monday.tar";
  const Finished backup = run({"--data", data_, "--backup", archive});
  ASSERT_EQ(backup.exitCode, 0) << backup.err;
  EXPECT_EQ(backup.out, "Backed up 5 data files from " + data_ + " to " + archive + "\n");

  // A day's work later: changed, lost and damaged files.
  const Files later = {{"BRANCH.dat", Bytes(SampleBranch())},
                       {"STOCKF.dat", std::string(7, '\0')},
                       {"LOGFLE.dat", original_["LOGFLE.dat"] + "M JONES,07122026,08:00:00\r\n"}};
  put(later);
  std::filesystem::remove(data_ + "/TRNSFL.dat");

  const Finished restore = run({"--restore", archive, "--data", data_});
  ASSERT_EQ(restore.exitCode, 0) << restore.err;
  EXPECT_EQ(dataFiles(), original_);
  EXPECT_EQ(entries(data_), (std::vector<std::string>{"ACCFLE.dat", "BRANCH.dat", "LOGFLE.dat",
                                                      "STOCKF.dat", "TRNSFL.dat", "backups"}));
  const std::vector<std::string> kept = entries(data_ + "/backups");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(kept[0].starts_with("before-restore-")) << kept[0];
  EXPECT_NE(restore.out.find("The replaced files are kept in " + data_ + "/backups/" + kept[0]),
            std::string::npos)
      << restore.out;
  const BackupContents replaced = ReadBackupFile(data_ + "/backups/" + kept[0]);
  ASSERT_TRUE(replaced.ok) << replaced.error;
  Files replacedFiles;
  for (const DataFileCopy& file : replaced.files) replacedFiles[file.name] = file.bytes;
  Files expected = later;
  expected["ACCFLE.dat"] = original_["ACCFLE.dat"];
  EXPECT_EQ(replacedFiles, expected);
}

TEST_F(CommandLineProgram, WithoutAFileTheBackupIsNamedByTheTimeInTheWorkingDirectory) {
  const Finished backup = program_.run({"--backup"}, data_);
  ASSERT_EQ(backup.exitCode, 0) << backup.err;
  std::vector<std::string> archives;
  for (const std::string& name : entries(data_)) {
    if (name.starts_with("credora-backup-") && name.ends_with(".tar")) archives.push_back(name);
  }
  ASSERT_EQ(archives.size(), 1u);
  EXPECT_EQ(archives[0].size(), std::string("credora-backup-20261206-140509.tar").size());
  // A second backup never overwrites an existing archive.
  const Finished again = program_.run({"--backup", archives[0]}, data_);
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_NE(again.err.find("exists already"), std::string::npos) << again.err;
}

TEST_F(CommandLineProgram, ADamagedArchiveIsRefusedWithNothingChanged) {
  const std::string archive = program_.folder() + "/monday.tar";
  ASSERT_EQ(run({"--data", data_, "--backup", archive}).exitCode, 0);
  const Files later = {{"BRANCH.dat", Bytes(SampleBranch())}};
  put(later);
  const Files before = dataFiles();
  std::string bytes = ReadFileBytes(archive);
  bytes[bytes.size() / 3] ^= 0x40;  // somewhere inside
  WriteFileBytes(archive, bytes);

  const Finished restore = run({"--data", data_, "--restore", archive});
  EXPECT_EQ(restore.exitCode, 1);
  EXPECT_NE(restore.err.find("is refused, nothing was changed"), std::string::npos) << restore.err;
  EXPECT_EQ(dataFiles(), before);
  EXPECT_EQ(entries(data_).size(), 5u) << "a restore file or folder was left behind";

  const Finished missing = run({"--data", data_, "--restore", program_.folder() + "/none.tar"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(dataFiles(), before);
}

TEST_F(CommandLineProgram, ARestoreWaitsForTheWindowToClose) {
  const std::string archive = program_.folder() + "/monday.tar";
  ASSERT_EQ(run({"--data", data_, "--backup", archive}).exitCode, 0);
  put({{"BRANCH.dat", Bytes(SampleBranch())}});
  const Files before = dataFiles();
  {
    // The windowed program's instance lock, as the program takes it in its runtime directory.
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = old ? old : "";
    ::setenv("XDG_RUNTIME_DIR", program_.runtime().c_str(), 1);
    platform::SingleInstance window(app::kApplicationText);
    old ? ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1) : ::unsetenv("XDG_RUNTIME_DIR");
    ASSERT_TRUE(window.acquire());
    const Finished refused = run({"--data", data_, "--restore", archive});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("window is open"), std::string::npos) << refused.err;
    EXPECT_EQ(dataFiles(), before);
  }
  const Finished restore = run({"--data", data_, "--restore", archive});
  EXPECT_EQ(restore.exitCode, 0) << restore.err;
  EXPECT_EQ(dataFiles(), original_);
}

TEST_F(CommandLineProgram, TheExportWritesTheThreeFiles) {
  const std::string out = program_.folder() + "/export";
  const Finished exported = run({"--data", data_, "--export", out});
  ASSERT_EQ(exported.exitCode, 0) << exported.err;
  EXPECT_EQ(exported.out, "Exported 1 clients, 1 loans and 2 log lines to " + out + "\n");
  EXPECT_EQ(entries(out), (std::vector<std::string>{"clients.csv", "loans.csv", "log.csv"}));
  EXPECT_NE(ReadFileBytes(out + "/clients.csv").find("\r\n1200001,8001015009087,M\u00D6LLER,"),
            std::string::npos);
  EXPECT_NE(ReadFileBytes(out + "/loans.csv")
                .find("\r\n1200001,41,2006-10-06,2007-01-15,2006-11-28,,3,1000.00,30.00,1300.00,"
                      "433.33,"),
            std::string::npos)
      << ReadFileBytes(out + "/loans.csv");
  EXPECT_EQ(ReadFileBytes(out + "/log.csv"),
            "message,date,time\r\nM JONES,2026-12-06,08:00:00\r\n"
            "\"1200001,41,M JONES\",2026-12-06,09:00:00\r\n");
}

TEST_F(CommandLineProgram, TheCheckReportsPlantedFaultsAndChangesNothing) {
  // The fixture's files made to agree (the invoice counter past the loan, the client marked as
  // owing), then a copy with the loan file lost behind the client's back: the client still
  // shows an active loan that nobody can pay off any more.
  BranchRecord branch = ShiftBranch();
  SetFieldText(branch.invoiceCounter, "42");
  original_["BRANCH.dat"] = Bytes(branch);
  original_["ACCFLE.dat"] = Bytes(Client("1200001", kIdA, "M\xD6LLER", "THANDI", "0115550100",
                                         /*activeLoan=*/true));
  put(original_);
  const std::string lost = program_.folder() + "/lost";
  std::filesystem::create_directory(lost);
  for (const auto& [name, bytes] : original_) {
    if (name != "TRNSFL.dat") WriteFileBytes(lost + "/" + name, bytes);
  }

  const Finished clean = run({"--check", data_});
  EXPECT_EQ(clean.exitCode, 0) << clean.out;
  EXPECT_EQ(clean.out, "No problems found in " + data_ + ".\n");
  const Finished planted = run({"--data", lost, "--check"});
  EXPECT_EQ(planted.exitCode, 1) << planted.out << planted.err;
  EXPECT_NE(planted.out.find("ACCFLE.dat slot 1 (account 1200001)"), std::string::npos)
      << planted.out;
  EXPECT_NE(planted.out.find("found in " + lost + "."), std::string::npos) << planted.out;
  EXPECT_EQ(dataFiles(), original_);
  EXPECT_FALSE(std::filesystem::exists(lost + "/TRNSFL.dat"));

  const Finished missing = run({"--check", program_.folder() + "/typo"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.out.find("Nothing was checked"), std::string::npos) << missing.out;
}

TEST_F(CommandLineProgram, AMissingOrEmptyDataFolderIsNotBackedUp) {
  const Finished missing = run({"--data", program_.folder() + "/typo", "--backup", "x.tar"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("typo does not exist"), std::string::npos) << missing.err;
  EXPECT_FALSE(std::filesystem::exists(program_.folder() + "/typo"));
  std::filesystem::create_directory(program_.folder() + "/empty");
  const Finished empty = run({"--data", program_.folder() + "/empty", "--backup", "x.tar"});
  EXPECT_EQ(empty.exitCode, 1);
  EXPECT_NE(empty.err.find("no data file"), std::string::npos) << empty.err;
  EXPECT_FALSE(std::filesystem::exists(program_.folder() + "/x.tar"));
}

// The windowed program, offscreen: what it does with the data folder before the main dialog.
class WindowStart : public CommandLineProgram {
 protected:
  void SetUp() override {
    CommandLineProgram::SetUp();
    program_.setVariable("QT_QPA_PLATFORM", "offscreen");
  }
};

TEST_F(WindowStart, ARestoreCutOffIsCompletedBeforeTheMainDialogReadsTheFiles) {
  const Files backup = {{"BRANCH.dat", Bytes(SampleBranch())}, {"LOGFLE.dat", "OLD,01\r\n"}};
  SetDataDirectory(data_);
  std::vector<DataFileCopy> copies;
  for (const auto& [name, bytes] : backup) copies.push_back({name, bytes});
  std::string error;
  ASSERT_TRUE(StageRestore(copies, error)) << error;  // then the power went
  SetDataDirectory("");

  const pid_t window = program_.start({"--data", data_}, program_.folder());
  EXPECT_TRUE(WaitUntil([&] { return !std::filesystem::exists(data_ + "/RESTOR.dat"); },
                        std::chrono::seconds(30)));
  program_.kill(window);
  EXPECT_EQ(dataFiles(), backup);
}

TEST_F(WindowStart, TheMenuEntrysUserDataFolderIsMadeOnFirstStart) {
  const std::string dataHome = program_.folder() + "/xdg";
  program_.setVariable("XDG_DATA_HOME", dataHome);
  const pid_t window = program_.start({"--user-data"}, program_.folder());
  EXPECT_TRUE(WaitUntil([&] { return std::filesystem::is_directory(dataHome + "/credora"); },
                        std::chrono::seconds(30)));
  program_.kill(window);
  struct stat info {};
  ASSERT_EQ(::stat((dataHome + "/credora").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

}  // namespace
}  // namespace credora::test
