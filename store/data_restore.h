// Restoring the data files from a backup, all of them or none: each file is first staged beside
// the data files as "<name>.restore"; then a small intent record ("RESTOR.dat") lists what the
// folder is to hold; then the staged files are renamed into place and files the backup did not
// hold are removed; last the intent record goes. Once the intent record is on disk the restore
// counts as made: a restore cut off after that is completed at the next start, and one cut off
// before it leaves the old files as they were. Every function here expects the caller to hold
// the data lock.
#pragma once

#include <string>
#include <vector>

#include "store/backup_archive.h"

namespace credora {

inline constexpr const char* kRestoreIntentFile = "RESTOR.dat";
inline constexpr const char* kStagedEnding = ".restore";

// Puts exactly `files` in place of the data files. False with `error` when staging failed
// (nothing changed then) or the restore could not be completed (it is completed at the next
// start, or by CompleteInterruptedRestore).
bool RestoreDataFiles(const std::vector<DataFileCopy>& files, std::string& error);

// The first half of RestoreDataFiles: stages the files and writes the intent record, after
// which the restore counts as made; CompleteInterruptedRestore carries it out.
bool StageRestore(const std::vector<DataFileCopy>& files, std::string& error);

// Keeps the data files as they are as a "before-restore" archive in the backups folder (its
// path in `keptPath`, empty when there was no file to keep), then restores `contents`.
bool RestoreFromBackup(const BackupContents& contents, std::string& keptPath, std::string& error);

// Run before anything reads the data files: finishes a restore whose intent record is on disk,
// again from the start if need be (every step may be repeated), or removes staged files that a
// restore cut off before its intent record left behind. False with `error` when an intent record
// is damaged or a staged file does not match it; the files are not touched then.
bool CompleteInterruptedRestore(std::string& error);

}  // namespace credora
