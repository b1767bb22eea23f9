// A disk whose power fails: follows, from the store's file operations (store/file_operation.h),
// what of a data folder has reached the disk, and gives the folder as the disk would hold it
// after a power cut at any moment.
//
// The model is the strict one POSIX allows:
// - a file's bytes and length are on disk only as of its last fsync or fdatasync; a mapped range
//   only as of its msync, and only within the length already on disk;
// - a name created, renamed or removed is on disk only once the folder has been flushed; until
//   then each such change may or may not have reached the disk, in any combination;
// - a file created and never flushed is empty on disk (if its name got there at all).
// Files are followed by identity, not by name, so a rename carries the bytes on disk with it.
//
//   PowerLossDisk disk(folder);   // the folder as it is now is on disk
//   hook: disk.step(step)         // before each operation of the store
//   disk.settle();                // after the last one, or where the power fails
//   for (mask < 1 << disk.pendingNames()) disk.afterPowerCut(mask)
//
// Only regular files directly in the folder are followed; subfolders are left out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "store/file_operation.h"
#include "tests/support/folder_state.h"

namespace credora::test {

class PowerLossDisk {
 public:
  explicit PowerLossDisk(std::string directory);

  // Before each operation: takes in what the previous one did to the names, then a flush
  // announced now (it is about to be made, so the bytes it will write are those there now).
  void step(const file_ops::Step& step);
  // Takes in what the last operation did to the names.
  void settle();

  // How many name changes are not yet on disk (at most 16 are told apart).
  std::size_t pendingNames() const { return pending_.size(); }
  // The folder on disk after a power cut now: of the name changes not yet on disk, those whose
  // bit is set in `kept` reached it, in the order they were made.
  FolderState afterPowerCut(std::uint32_t kept) const;

 private:
  using Id = std::size_t;
  struct NameChange {
    enum class Kind { kCreate, kRename, kRemove } kind;
    std::string name;    // created, removed, or the old name
    std::string target;  // the new name of a rename
    Id id;
  };

  static void apply(const NameChange& change, std::map<std::string, Id>& names);
  std::optional<std::string> nameIn(std::string_view path) const;
  std::optional<std::string> realBytes(const std::string& name) const;
  void flushFile(const std::string& name);
  void flushRange(const std::string& name, long long offset, std::size_t size);

  std::string directory_;
  Id nextId_ = 0;
  std::map<std::string, Id> names_;  // the folder as the running program sees it
  std::map<std::string, Id> namesOnDisk_;
  std::map<Id, std::string> bytesOnDisk_;  // a file never flushed has none: empty
  std::vector<NameChange> pending_;
  // The operation announced last, whose effect on the names is taken in by settle().
  std::optional<file_ops::Operation> previous_;
  std::string previousPath_;
  std::string previousTarget_;
};

}  // namespace credora::test
