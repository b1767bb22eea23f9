// The backups folder beside the data files: a snapshot at every shift end (the newest 30 are
// kept) and the files a restore replaced. Archives are named by the clock's time, so their
// names sort from oldest to newest.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "store/backup_archive.h"

namespace credora {

inline constexpr const char* kBackupsFolder = "backups";
inline constexpr const char* kShiftEndPrefix = "shift-end";
inline constexpr const char* kBeforeRestorePrefix = "before-restore";
inline constexpr std::size_t kShiftEndBackupsKept = 30;

std::string BackupsFolderPath();

// "<prefix>-yyyyMMdd-HHmmss.tar"; "-2", "-3"... before ".tar" when a name is taken.
std::string BackupFileName(std::string_view prefix, const LocalDateTime& at, int sequence = 1);

// Writes the snapshot into the backups folder (made when missing) under a new name; the
// archive's path in `path`.
bool WriteToBackupsFolder(const Snapshot& snapshot, std::string_view prefix, std::string& path,
                          std::string& error);

// Removes the oldest shift-end archives so that `keep` remain; other files are left alone.
void PruneShiftEndBackups(std::size_t keep);

// The snapshot of a shift end: takes the data lock (waiting briefly), writes the archive and
// prunes the old ones. Empty on success, otherwise why it failed; the shift has ended either way.
std::string BackUpAtShiftEnd();

}  // namespace credora
