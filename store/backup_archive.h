// A backup archive: the data files as they were at one moment, with a manifest that names each
// file with its size and SHA-256 and tells when and by which program version it was taken. It
// is a ustar archive ("manifest.txt" first, then the files), so tar lists and extracts it too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "convert/clock.h"

namespace credora {

inline constexpr const char* kManifestName = "manifest.txt";

struct DataFileCopy {
  std::string name;   // one of DataFileNames()
  std::string bytes;  // the whole file
};

struct Snapshot {
  std::vector<DataFileCopy> files;  // the data files that existed, in DataFileNames() order
  LocalDateTime taken;
};

// The five data files, in the order archives hold them.
const std::vector<std::string>& DataFileNames();

std::string MakeManifest(const Snapshot& snapshot);
std::string PackBackup(const Snapshot& snapshot);

struct BackupContents {
  bool ok = false;
  std::string error;  // why the archive is refused, when not ok
  std::vector<DataFileCopy> files;
  std::string time;     // as the manifest says it, "yyyy-MM-ddTHH:mm:ss"
  std::string version;  // of the program that wrote it
};

// Checks the whole archive before anything is taken from it: every tar header, the manifest,
// and each file's presence, size and SHA-256 against the manifest; a member the manifest does
// not list, a file listed twice or missing, or an archive without any data file is refused.
BackupContents UnpackBackup(std::string_view archive);

// Reads and checks an archive file as UnpackBackup does.
BackupContents ReadBackupFile(const std::string& path);

}  // namespace credora
