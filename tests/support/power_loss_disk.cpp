/*
 * Models what a folder would hold if power failed now, given the file operations one step at a
 * time in order. Each file gets an id. bytesOnDisk_ holds each id's content as of its last flush,
 * namesOnDisk_ holds the names fixed by the last directory sync, and pending_ holds the name
 * changes since then, any subset of which may have reached the disk. A name change is judged one
 * step late, from the real folder after the operation has acted.
 */
#include "tests/support/power_loss_disk.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <utility>

#include "tests/support/file_bytes.h"

namespace credora::test {
namespace {

using file_ops::Operation;

// After each step pending_ holds at most this many changes, so a 32-bit mask can reach every one
// of them.
constexpr std::size_t kMostPending = 16;

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

PowerLossDisk::PowerLossDisk(std::string directory)
    : directory_(WithoutTrailingSlash(std::move(directory))) {
  DIR* folder = ::opendir(directory_.c_str());
  if (!folder) return;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string name = entry->d_name;
    std::optional<std::string> bytes = realBytes(name);
    if (!bytes) continue;  // not a regular file
    const Id id = nextId_++;
    names_[name] = id;
    namesOnDisk_[name] = id;
    bytesOnDisk_[id] = std::move(*bytes);
  }
  ::closedir(folder);
}

std::optional<std::string> PowerLossDisk::nameIn(std::string_view path) const {
  const std::size_t slash = path.rfind('/');
  const std::string_view folder = slash == std::string_view::npos ? "." : path.substr(0, slash);
  // For example, with directory_ "/d", "/d/A.dat" gives "A.dat" and "/e/A.dat" gives nothing; a
  // bare name is taken as being in ".".
  if (WithoutTrailingSlash(std::string(folder)) != directory_) return std::nullopt;
  return std::string(path.substr(slash + 1));
}

std::optional<std::string> PowerLossDisk::realBytes(const std::string& name) const {
  const std::string path = directory_ + "/" + name;
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return ReadFileBytes(path);
}

void PowerLossDisk::settle() {
  if (!previous_) return;
  const Operation operation = *previous_;
  previous_.reset();
  const std::optional<std::string> name = nameIn(previousPath_);
  if (!name) return;
  const bool known = names_.contains(*name);
  const bool there = realBytes(*name).has_value();
  // An open that made a file becomes a create with a fresh id; opens of files already known change
  // nothing.
  if (operation == Operation::kOpen && !known && there) {
    const Id id = nextId_++;
    names_[*name] = id;
    pending_.push_back({NameChange::Kind::kCreate, *name, "", id});
  } else if (operation == Operation::kUnlink && known && !there) {
    pending_.push_back({NameChange::Kind::kRemove, *name, "", names_[*name]});
    names_.erase(*name);
  } else if (operation == Operation::kRename && known && !there) {
    const std::optional<std::string> target = nameIn(previousTarget_);
    const Id id = names_[*name];
    names_.erase(*name);
    if (!target) return;  // moved out of the folder: gone from it
    names_[*target] = id;
    pending_.push_back({NameChange::Kind::kRename, *name, *target, id});
  }
}

void PowerLossDisk::flushFile(const std::string& name) {
  const auto found = names_.find(name);
  if (found == names_.end()) return;
  // A sync makes the whole present content durable, length included; a file gone from the folder
  // reads as empty.
  bytesOnDisk_[found->second] = realBytes(name).value_or("");
}

void PowerLossDisk::flushRange(const std::string& name, long long offset, std::size_t size) {
  const auto found = names_.find(name);
  const std::optional<std::string> bytes = realBytes(name);
  if (found == names_.end() || !bytes || offset < 0) return;
  std::string& disk = bytesOnDisk_[found->second];
  // Pages past the length on disk are out of reach until the length itself is flushed.
  const auto begin = static_cast<std::size_t>(offset);
  // For example, with 100 bytes on disk and 200 in the file, an msync at 80 for 50 bytes copies
  // only bytes 80 to 99.
  const std::size_t end = std::min({begin + size, bytes->size(), disk.size()});
  if (begin < end) disk.replace(begin, end - begin, *bytes, begin, end - begin);
}

void PowerLossDisk::step(const file_ops::Step& step) {
  // The previous operation is settled first, so its name change is pending before a directory sync
  // in this step clears the list.
  settle();
  switch (step.operation) {
    case Operation::kSync:
    case Operation::kDataSync:
      if (const std::optional<std::string> name = nameIn(step.path)) flushFile(*name);
      break;
    case Operation::kMsync:
      if (const std::optional<std::string> name = nameIn(step.path)) {
        flushRange(*name, step.offset, step.size);
      }
      break;
    case Operation::kSyncDirectory:
      if (WithoutTrailingSlash(std::string(step.path)) == directory_) {
        namesOnDisk_ = names_;
        pending_.clear();
      }
      break;
    default:
      break;
  }
  previous_ = step.operation;
  previousPath_ = step.path;
  previousTarget_ = step.target;
  // Beyond this many, the oldest change is taken as on disk, so that the combinations stay
  // few; a posting changes at most three names between two flushes of the folder.
  if (pending_.size() > kMostPending) {
    apply(pending_.front(), namesOnDisk_);
    pending_.erase(pending_.begin());
  }
}

void PowerLossDisk::apply(const NameChange& change, std::map<std::string, Id>& names) {
  const auto named = names.find(change.name);
  // Removes and rename sources act only while the name still holds the same id, so a change left
  // out of the subset cannot make a later one drop another file's name.
  const bool same = named != names.end() && named->second == change.id;
  switch (change.kind) {
    case NameChange::Kind::kCreate:
      names[change.name] = change.id;
      break;
    case NameChange::Kind::kRemove:
      if (same) names.erase(named);
      break;
    case NameChange::Kind::kRename:
      if (same) names.erase(named);
      names[change.target] = change.id;
      break;
  }
}

FolderState PowerLossDisk::afterPowerCut(std::uint32_t kept) const {
  std::map<std::string, Id> names = namesOnDisk_;
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    // Bit i says whether pending_[i] reached the disk, and the chosen changes are applied in their
    // original order; for example, kept 5 applies the first and third.
    if ((kept & (1u << i)) != 0) apply(pending_[i], names);
  }
  FolderState folder = EmptyFolderState();
  for (const auto& [name, id] : names) {
    const auto bytes = bytesOnDisk_.find(id);
    // An id never flushed, such as a file created and not yet synced, reads as empty.
    folder[name] = bytes == bytesOnDisk_.end() ? std::string() : bytes->second;
  }
  return folder;
}

}  // namespace credora::test
