#include "store/backup_archive.h"

#include <cstdio>
#include <ctime>
#include <set>

#include "convert/version.h"
#include "store/data_dir.h"
#include "store/durable_file.h"
#include "store/sha256.h"
#include "store/tar_archive.h"

namespace credora {
namespace {

constexpr std::string_view kManifestTitle = "Credora backup";
constexpr std::string_view kVersionKey = "version: ";
constexpr std::string_view kTimeKey = "time: ";

std::string IsoDateTime(const LocalDateTime& at) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", at.year, at.month, at.day,
                at.hour, at.minute, at.second);
  return text;
}

// The snapshot's local time as seconds since the epoch, for the members' modification times.
std::int64_t EpochSeconds(const LocalDateTime& at) {
  std::tm local{};
  local.tm_year = at.year - 1900;
  local.tm_mon = at.month - 1;
  local.tm_mday = at.day;
  local.tm_hour = at.hour;
  local.tm_min = at.minute;
  local.tm_sec = at.second;
  local.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&local);
  return seconds == static_cast<std::time_t>(-1) ? 0 : static_cast<std::int64_t>(seconds);
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

bool IsDataFileName(std::string_view name) {
  for (const std::string& known : DataFileNames()) {
    if (known == name) return true;
  }
  return false;
}

bool AllOf(std::string_view text, std::string_view allowed) {
  return !text.empty() && text.find_first_not_of(allowed) == std::string_view::npos;
}

struct ManifestEntry {
  std::string name;
  std::size_t size = 0;
  std::string sha256;
};

struct Manifest {
  std::string version;
  std::string time;
  std::vector<ManifestEntry> entries;
};

// "NAME SIZE SHA256" for one file.
bool ParseEntry(std::string_view line, ManifestEntry& entry) {
  const std::size_t first = line.find(' ');
  if (first == std::string_view::npos) return false;
  const std::size_t second = line.find(' ', first + 1);
  if (second == std::string_view::npos) return false;
  const std::string_view name = line.substr(0, first);
  const std::string_view size = line.substr(first + 1, second - first - 1);
  const std::string_view digest = line.substr(second + 1);
  if (!IsDataFileName(name) || !AllOf(size, "0123456789") || size.size() > 12 ||
      digest.size() != 64 || !AllOf(digest, "0123456789abcdef")) {
    return false;
  }
  entry.name = std::string(name);
  entry.size = static_cast<std::size_t>(std::stoull(std::string(size)));
  entry.sha256 = std::string(digest);
  return true;
}

bool ParseManifest(std::string_view text, Manifest& manifest) {
  const std::vector<std::string_view> lines = Lines(text);
  if (lines.size() < 3 || lines[0] != kManifestTitle || !lines[1].starts_with(kVersionKey) ||
      !lines[2].starts_with(kTimeKey)) {
    return false;
  }
  manifest.version = std::string(lines[1].substr(kVersionKey.size()));
  manifest.time = std::string(lines[2].substr(kTimeKey.size()));
  for (std::size_t i = 3; i < lines.size(); ++i) {
    ManifestEntry entry;
    if (!ParseEntry(lines[i], entry)) return false;
    manifest.entries.push_back(std::move(entry));
  }
  return true;
}

BackupContents Refuse(std::string why) {
  BackupContents contents;
  contents.error = std::move(why);
  return contents;
}

}  // namespace

const std::vector<std::string>& DataFileNames() {
  static const std::vector<std::string> names = {kBranchFile, kStockFile, kLogFile, kAccountFile,
                                                 kLoanFile};
  return names;
}

std::string MakeManifest(const Snapshot& snapshot) {
  std::string text(kManifestTitle);
  text += '\n';
  text += kVersionKey;
  text += kProgramVersion;
  text += '\n';
  text += kTimeKey;
  text += IsoDateTime(snapshot.taken);
  text += '\n';
  for (const DataFileCopy& file : snapshot.files) {
    text +=
        file.name + ' ' + std::to_string(file.bytes.size()) + ' ' + Sha256Hex(file.bytes) + '\n';
  }
  return text;
}

std::string PackBackup(const Snapshot& snapshot) {
  std::vector<TarMember> members;
  members.push_back({kManifestName, MakeManifest(snapshot)});
  for (const DataFileCopy& file : snapshot.files) members.push_back({file.name, file.bytes});
  return PackTar(members, EpochSeconds(snapshot.taken));
}

BackupContents UnpackBackup(std::string_view archive) {
  UnpackedTar tar = UnpackTar(archive);
  if (!tar.ok) return Refuse(tar.error);
  if (tar.members.empty() || tar.members.front().name != kManifestName) {
    return Refuse("it does not start with a manifest");
  }
  Manifest manifest;
  if (!ParseManifest(tar.members.front().bytes, manifest)) {
    return Refuse("its manifest is damaged");
  }
  if (manifest.entries.empty()) return Refuse("it holds no data file");

  BackupContents contents;
  std::set<std::string> seen;
  for (const ManifestEntry& entry : manifest.entries) {
    if (!seen.insert(entry.name).second)
      return Refuse("its manifest lists " + entry.name + " twice");
  }
  for (std::size_t i = 1; i < tar.members.size(); ++i) {
    TarMember& member = tar.members[i];
    const ManifestEntry* listed = nullptr;
    for (const ManifestEntry& entry : manifest.entries) {
      if (entry.name == member.name) listed = &entry;
    }
    if (listed == nullptr)
      return Refuse("it holds " + member.name + ", which its manifest does not list");
    if (!seen.erase(member.name)) return Refuse("it holds " + member.name + " twice");
    if (member.bytes.size() != listed->size) {
      return Refuse(member.name + " is not of the size its manifest gives");
    }
    if (Sha256Hex(member.bytes) != listed->sha256) {
      return Refuse(member.name + " does not match its SHA-256 in the manifest");
    }
    contents.files.push_back({std::move(member.name), std::move(member.bytes)});
  }
  if (!seen.empty()) return Refuse("it lacks " + *seen.begin() + ", which its manifest lists");
  contents.ok = true;
  contents.time = manifest.time;
  contents.version = manifest.version;
  return contents;
}

BackupContents ReadBackupFile(const std::string& path) {
  std::string bytes;
  std::string error;
  if (!ReadWholeFile(path, bytes, error)) return Refuse(error);
  return UnpackBackup(bytes);
}

}  // namespace credora
