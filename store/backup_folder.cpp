#include "store/backup_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <tuple>
#include <vector>

#include "store/data_dir.h"
#include "store/data_lock_wait.h"
#include "store/data_snapshot.h"
#include "store/durable_file.h"
#include "store/file_io.h"

namespace credora {
namespace {

constexpr std::string_view kArchiveEnding = ".tar";
constexpr std::size_t kStampLength = 15;  // "yyyyMMdd-HHmmss"

bool MakeFolder(const std::string& path, std::string& error) {
  if (::mkdir(path.c_str(), 0700) == 0) {
    file_io::SyncDirectoryOf(path);
    return true;
  }
  struct stat info {};
  if (errno == EEXIST && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return true;
  error = "cannot make the backups folder " + path + ": " + SystemErrorText(errno);
  return false;
}

// Where a shift-end archive stands among the others: its time, then its sequence number.
struct ArchiveOrder {
  std::string stamp;
  int sequence = 1;
  auto operator<=>(const ArchiveOrder&) const = default;
};

bool ShiftEndOrder(std::string_view name, ArchiveOrder& order) {
  const std::string prefix = std::string(kShiftEndPrefix) + "-";
  if (!name.starts_with(prefix) || !name.ends_with(kArchiveEnding)) return false;
  name.remove_prefix(prefix.size());
  name.remove_suffix(kArchiveEnding.size());
  if (name.size() < kStampLength) return false;
  order.stamp = std::string(name.substr(0, kStampLength));
  const std::string_view rest = name.substr(kStampLength);
  if (rest.empty()) return true;
  if (rest.size() < 2 || rest[0] != '-' ||
      rest.substr(1).find_first_not_of("0123456789") != std::string_view::npos || rest.size() > 6) {
    return false;
  }
  order.sequence = std::stoi(std::string(rest.substr(1)));
  return true;
}

}  // namespace

std::string BackupsFolderPath() {
  return DataPath(kBackupsFolder);
}

std::string BackupFileName(std::string_view prefix, const LocalDateTime& at, int sequence) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "-%04d%02d%02d-%02d%02d%02d", at.year, at.month, at.day,
                at.hour, at.minute, at.second);
  std::string name = std::string(prefix) + stamp;
  if (sequence > 1) {
    name += '-';
    name += std::to_string(sequence);
  }
  return name + std::string(kArchiveEnding);
}

bool WriteToBackupsFolder(const Snapshot& snapshot, std::string_view prefix, std::string& path,
                          std::string& error) {
  const std::string folder = BackupsFolderPath();
  if (!MakeFolder(folder, error)) return false;
  const std::string archive = PackBackup(snapshot);
  for (int sequence = 1; sequence < 1000; ++sequence) {
    path = folder + "/" + BackupFileName(prefix, snapshot.taken, sequence);
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) continue;
    if (WriteNewFile(path, archive, error)) return true;
    if (::lstat(path.c_str(), &info) != 0) return false;  // failed for another reason
  }
  error = "no free name for a backup in " + folder;
  return false;
}

void PruneShiftEndBackups(std::size_t keep) {
  std::error_code failed;
  std::vector<std::pair<ArchiveOrder, std::filesystem::path>> archives;
  for (const auto& entry : std::filesystem::directory_iterator(BackupsFolderPath(), failed)) {
    ArchiveOrder order;
    if (entry.is_regular_file(failed) && ShiftEndOrder(entry.path().filename().string(), order)) {
      archives.emplace_back(std::move(order), entry.path());
    }
  }
  if (archives.size() <= keep) return;
  std::sort(archives.begin(), archives.end());
  const std::size_t surplus = archives.size() - keep;
  for (std::size_t i = 0; i < surplus; ++i) file_io::Unlink(archives[i].second.string());
  file_io::SyncDirectoryOf(archives.front().second.string());
}

std::string BackUpAtShiftEnd() {
  // Within this process nobody else holds the lock; a short wait covers a backup or export
  // that a command line runs at this moment.
  const std::optional<DataLock> lock = AcquireDataLockWithin(std::chrono::seconds(3));
  if (!lock) return "the data folder is busy or cannot be opened: " + DataDirectoryPath();
  Snapshot snapshot;
  std::string error;
  std::string path;
  if (!TakeSnapshot(snapshot, error) ||
      !WriteToBackupsFolder(snapshot, kShiftEndPrefix, path, error)) {
    return error;
  }
  PruneShiftEndBackups(kShiftEndBackupsKept);
  return {};
}

}  // namespace credora
