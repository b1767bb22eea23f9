#include "app/data_commands.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "app/app_texts.h"
#include "app/start_recovery.h"
#include "convert/version.h"
#include "platform/single_instance.h"
#include "store/backup_folder.h"
#include "store/data_dir.h"
#include "store/data_export.h"
#include "store/data_folder.h"
#include "store/data_lock_wait.h"
#include "store/data_restore.h"
#include "store/data_snapshot.h"
#include "store/durable_file.h"
#include "store/integrity_check.h"

namespace credora::app {
namespace {

// A posting holds the lock for a moment; one that does not let go within this is not waited for.
constexpr std::chrono::seconds kLockPatience(10);

int Fail(const std::string& why) {
  std::fprintf(stderr, "credora: %s\n", why.c_str());
  return kExitFailure;
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The data folder the options choose; false with `error` when there is none to use. Only a
// restore may make the folder: backing up or exporting a folder that is not there would only
// hide a mistyped name.
bool ChooseDataFolder(const CommandLine& line, bool make, std::string& error) {
  std::string folder;
  if (line.folder == FolderChoice::kGiven) folder = line.dataFolder;
  if (line.folder == FolderChoice::kUser) {
    folder = UserDataFolder();
    if (folder.empty()) {
      error = "there is no per-user data folder: neither XDG_DATA_HOME nor HOME is set";
      return false;
    }
  }
  const std::string shown = folder.empty() ? std::string(".") : folder;
  if (make) {
    if (const std::string why = PrepareDataFolder(shown); !why.empty()) {
      error = "the data folder " + shown + " cannot be used: " + why;
      return false;
    }
  } else if (!IsFolder(shown)) {
    error = "the data folder " + shown + " does not exist";
    return false;
  }
  SetDataDirectory(folder);
  return true;
}

// The lock, then whatever a cut-off restore or posting left to finish.
std::optional<DataLock> LockAndRecover(std::string& error) {
  std::optional<DataLock> lock = AcquireDataLockWithin(kLockPatience);
  if (!lock) {
    error = "the data folder " + DataDirectoryPath() +
            " is busy (a posting is under way) or cannot be opened; try again";
    return std::nullopt;
  }
  if (!RecoverDataFolder(error)) return std::nullopt;
  return lock;
}

int Backup(const CommandLine& line) {
  std::string error;
  if (!ChooseDataFolder(line, false, error)) return Fail(error);
  Snapshot snapshot;
  {
    const std::optional<DataLock> lock = LockAndRecover(error);
    if (!lock || !TakeSnapshot(snapshot, error)) return Fail(error);
  }
  if (snapshot.files.empty()) {
    return Fail("there is no data file in " + DataDirectoryPath() + " to back up");
  }
  const std::string path =
      line.target.empty() ? BackupFileName("credora-backup", snapshot.taken) : line.target;
  if (!WriteNewFile(path, PackBackup(snapshot), error)) return Fail(error);
  std::printf("Backed up %zu data files from %s to %s\n", snapshot.files.size(),
              DataDirectoryPath().c_str(), path.c_str());
  return kExitSuccess;
}

int Restore(const CommandLine& line) {
  // The whole archive is checked before anything else is done.
  const BackupContents contents = ReadBackupFile(line.target);
  if (!contents.ok) {
    return Fail("the backup " + line.target +
                " is refused, nothing was changed: " + contents.error);
  }
  std::string error;
  if (!ChooseDataFolder(line, true, error)) return Fail(error);
  // Held to the end, so the window cannot open halfway through either.
  platform::SingleInstance instance(kApplicationText);
  if (!instance.acquire()) {
    return Fail("the program's window is open; close it before restoring. Nothing was changed.");
  }
  const std::optional<DataLock> lock = LockAndRecover(error);
  if (!lock) return Fail(error);
  // A posting journal left over would be carried out on top of the restored files.
  if (struct stat info{}; ::lstat(DataPath(kJournalFile).c_str(), &info) == 0) {
    return Fail("a cut-off posting awaits its recovery in " + DataPath(kJournalFile) +
                "; open the program once before restoring. Nothing was changed.");
  }
  std::string kept;
  if (!RestoreFromBackup(contents, kept, error)) return Fail("the restore failed: " + error);
  std::printf("Restored %zu data files into %s from %s (backed up %s by Credora %s)\n",
              contents.files.size(), DataDirectoryPath().c_str(), line.target.c_str(),
              contents.time.c_str(), contents.version.c_str());
  if (!kept.empty()) std::printf("The replaced files are kept in %s\n", kept.c_str());
  return kExitSuccess;
}

int Export(const CommandLine& line) {
  std::string error;
  if (!ChooseDataFolder(line, false, error)) return Fail(error);
  Snapshot snapshot;
  {
    const std::optional<DataLock> lock = LockAndRecover(error);
    if (!lock || !TakeSnapshot(snapshot, error)) return Fail(error);
  }
  const ExportTables tables = MakeExportTables(snapshot);
  if (!WriteExport(tables, line.target, error)) return Fail(error);
  std::printf("Exported %zu clients, %zu loans and %zu log lines to %s\n", tables.clientCount,
              tables.loanCount, tables.logCount, line.target.c_str());
  return kExitSuccess;
}

// Reads only: a cut-off posting is reported as found, not finished, so nothing is recovered here.
int Check(const CommandLine& line) {
  std::string folder = line.target;
  if (folder.empty()) {
    std::string error;
    if (!ChooseDataFolder(line, false, error)) return Fail(error);
    folder = DataDirectoryPath();
  }
  std::cout.flush();
  return RunIntegrityCheck(folder, std::cout) == kIntegrityClean ? kExitSuccess : kExitFailure;
}

}  // namespace

int RunDataCommand(const CommandLine& line) {
  switch (line.action) {
    case Action::kBackup:
      return Backup(line);
    case Action::kRestore:
      return Restore(line);
    case Action::kExport:
      return Export(line);
    case Action::kCheck:
      return Check(line);
    default:
      return Fail("not a data command");
  }
}

}  // namespace credora::app
