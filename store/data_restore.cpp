#include "store/data_restore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "store/backup_folder.h"
#include "store/data_dir.h"
#include "store/data_snapshot.h"
#include "store/durable_file.h"
#include "store/file_io.h"
#include "store/sha256.h"

namespace credora {
namespace {

constexpr std::string_view kIntentTitle = "Credora restore";
constexpr std::string_view kPut = "put ";
constexpr std::string_view kDrop = "drop ";
constexpr std::string_view kEnd = "end";

struct IntentEntry {
  std::string name;
  bool put = false;  // false: the file is removed
  std::size_t size = 0;
  std::string sha256;
};

std::string StagedPath(const std::string& name) {
  return DataPath(name + kStagedEnding);
}

bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

std::string IntentText(const std::vector<IntentEntry>& entries) {
  std::string text(kIntentTitle);
  text += '\n';
  for (const IntentEntry& entry : entries) {
    if (entry.put) {
      text += std::string(kPut) + entry.name + ' ' + std::to_string(entry.size) + ' ' +
              entry.sha256 + '\n';
    } else {
      text += std::string(kDrop) + entry.name + '\n';
    }
  }
  text += kEnd;
  text += '\n';
  return text;
}

// The entries, in DataFileNames() order, one for each data file; false when the text is not a
// whole intent record as IntentText writes it.
bool ParseIntent(std::string_view text, std::vector<IntentEntry>& entries) {
  const std::string expectedStart = std::string(kIntentTitle) + '\n';
  if (!text.starts_with(expectedStart)) return false;
  text.remove_prefix(expectedStart.size());
  for (const std::string& name : DataFileNames()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return false;
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    IntentEntry entry;
    entry.name = name;
    if (line == std::string(kDrop) + name) {
      entries.push_back(std::move(entry));
      continue;
    }
    const std::string head = std::string(kPut) + name + ' ';
    if (!line.starts_with(head)) return false;
    const std::string_view rest = line.substr(head.size());
    const std::size_t blank = rest.find(' ');
    if (blank == std::string_view::npos || blank == 0 || blank > 12 ||
        rest.substr(0, blank).find_first_not_of("0123456789") != std::string_view::npos ||
        rest.size() - blank - 1 != 64) {
      return false;
    }
    entry.put = true;
    entry.size = static_cast<std::size_t>(std::stoull(std::string(rest.substr(0, blank))));
    entry.sha256 = std::string(rest.substr(blank + 1));
    entries.push_back(std::move(entry));
  }
  return text == std::string(kEnd) + '\n';
}

bool Matches(const std::string& path, const IntentEntry& entry) {
  std::string bytes;
  std::string ignored;
  return ReadWholeFile(path, bytes, ignored) && bytes.size() == entry.size &&
         Sha256Hex(bytes) == entry.sha256;
}

// Carries the intent out. Every file is checked before the first one is touched, so a damaged
// staged file stops the restore with the data files as they were. Each step can be taken again
// after a cut-off: a file already renamed into place is recognised by its SHA-256, a file
// already removed is not missed.
bool ApplyIntent(const std::vector<IntentEntry>& entries, std::string& error) {
  for (const IntentEntry& entry : entries) {
    if (!entry.put) continue;
    const std::string staged = StagedPath(entry.name);
    if (Exists(staged) ? !Matches(staged, entry) : !Matches(DataPath(entry.name), entry)) {
      error = Exists(staged) ? "the staged file " + staged + " does not match the restore record"
                             : "neither " + staged + " nor " + DataPath(entry.name) +
                                   " holds the file to restore";
      return false;
    }
  }
  for (const IntentEntry& entry : entries) {
    const std::string target = DataPath(entry.name);
    const std::string staged = StagedPath(entry.name);
    if (!entry.put) {
      if (!file_io::Unlink(target)) {
        error = "cannot remove " + target + ": " + SystemErrorText(errno);
        return false;
      }
    } else if (Exists(staged) && !file_io::Rename(staged, target)) {
      error = "cannot put " + target + " in place: " + SystemErrorText(errno);
      return false;
    }
  }
  const std::string intent = DataPath(kRestoreIntentFile);
  if (!file_io::SyncDirectoryOf(intent)) {
    error = "cannot flush the data folder " + DataDirectoryPath() + ": " + SystemErrorText(errno);
    return false;
  }
  if (!file_io::Unlink(intent)) {
    error = "cannot remove " + intent + ": " + SystemErrorText(errno);
    return false;
  }
  file_io::SyncDirectoryOf(intent);
  return true;
}

// A staged file is a temporary of its own: written under its fixed name (a left-over one is
// replaced) and flushed; its name is made durable with the others before the intent record.
bool WriteStaged(const std::string& path, const std::string& bytes, std::string& error) {
  file_io::Unlink(path);
  file_io::File file(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
  if (file.isOpen() && file_io::FillNewFile(file, bytes.data(), bytes.size())) return true;
  error = "cannot stage " + path + ": " + SystemErrorText(errno);
  return false;
}

// The staged files and a half-written restore record of a restore that did not get as far as
// its record; only those that are there are removed, so that a start with nothing to restore
// writes nothing.
void RemoveLeftovers() {
  std::vector<std::string> paths{file_io::TemporaryOf(DataPath(kRestoreIntentFile))};
  for (const std::string& name : DataFileNames()) paths.push_back(StagedPath(name));
  for (const std::string& path : paths) {
    if (Exists(path)) file_io::Unlink(path);
  }
}

}  // namespace

bool StageRestore(const std::vector<DataFileCopy>& files, std::string& error) {
  std::vector<IntentEntry> entries;
  for (const std::string& name : DataFileNames()) {
    IntentEntry entry;
    entry.name = name;
    for (const DataFileCopy& file : files) {
      if (file.name != name) continue;
      entry.put = true;
      entry.size = file.bytes.size();
      entry.sha256 = Sha256Hex(file.bytes);
      if (!WriteStaged(StagedPath(name), file.bytes, error)) {
        RemoveLeftovers();
        return false;
      }
    }
    entries.push_back(std::move(entry));
  }
  const std::string intent = DataPath(kRestoreIntentFile);
  const std::string text = IntentText(entries);
  if (!file_io::SyncDirectoryOf(intent) ||
      !file_io::ReplaceFile(intent, text.data(), text.size())) {
    error = "cannot write the restore record " + intent + ": " + SystemErrorText(errno);
    RemoveLeftovers();
    return false;
  }
  return true;
}

bool RestoreDataFiles(const std::vector<DataFileCopy>& files, std::string& error) {
  return StageRestore(files, error) && CompleteInterruptedRestore(error);
}

bool RestoreFromBackup(const BackupContents& contents, std::string& keptPath, std::string& error) {
  keptPath.clear();
  Snapshot current;
  if (!TakeSnapshot(current, error)) return false;
  if (!current.files.empty() &&
      !WriteToBackupsFolder(current, kBeforeRestorePrefix, keptPath, error)) {
    return false;
  }
  return RestoreDataFiles(contents.files, error);
}

bool CompleteInterruptedRestore(std::string& error) {
  const std::string intent = DataPath(kRestoreIntentFile);
  if (!Exists(intent)) {
    RemoveLeftovers();
    return true;
  }
  std::string text;
  std::vector<IntentEntry> entries;
  if (!ReadWholeFile(intent, text, error)) return false;
  if (!ParseIntent(text, entries)) {
    error = "the record of an interrupted restore is damaged: " + intent;
    return false;
  }
  return ApplyIntent(entries, error);
}

}  // namespace credora
