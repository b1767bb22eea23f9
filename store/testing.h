// Test support: puts the store's in-memory state back as it is when the application starts,
// and watches, fails or stops the store's write-class file operations.
#pragma once

#include <cerrno>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "store/file_operation.h"

namespace credora {

// Zeroes the branch, stock and loan buffer records, clears the loaded flags and the
// accounts-exist flag, and closes the account file if it is open. Files are not touched.
void ResetStoreForTests();

// Installs the hook every write-class file operation of the store passes first (see
// store/file_operation.h); an empty hook removes it. One hook at a time.
void SetFileOperationHook(file_ops::Hook hook);

// A hook for tests, sweeps and benchmarks, installed while the script lives:
//
//   FileOperationScript script;           // records every operation
//   script.failAt(3, ENOSPC);             // the third fails with ENOSPC instead of being made
//   script.failWhen(IsWriteOf("BRANCH.dat"));  // every write of the branch file fails (EIO)
//   script.crashAt(5, [] { _exit(9); });  // in a forked child: stop just before the fifth
//   ... run a posting ...
//   script.operations(), script.flushes(), script.recorded()
//
// Operations are counted from 1 in the order they are asked for; a failed one counts and is
// recorded too, a crashed one is not reached.
class FileOperationScript {
 public:
  struct Recorded {
    file_ops::Operation operation;
    std::string path;
    std::string target;
    long long offset;
    std::size_t size;
    int failedWith;  // 0 when the operation was let through
  };
  using Match = std::function<bool(const file_ops::Step&)>;

  FileOperationScript();
  ~FileOperationScript();
  FileOperationScript(const FileOperationScript&) = delete;
  FileOperationScript& operator=(const FileOperationScript&) = delete;

  void failAt(std::size_t number, int error = EIO);
  void failWhen(Match match, int error = EIO);
  // `stop` must not return; it is called instead of the operation.
  void crashAt(std::size_t number, std::function<void()> stop);

  std::size_t operations() const { return recorded_.size(); }
  std::size_t flushes() const;
  const std::vector<Recorded>& recorded() const { return recorded_; }
  // Forgets what was recorded, so the next operation is number 1 again; faults stay set.
  void restart() { recorded_.clear(); }

 private:
  int step(const file_ops::Step& step);

  std::vector<Recorded> recorded_;
  std::size_t failNumber_ = 0;
  int failError_ = 0;
  std::vector<std::pair<Match, int>> failWhen_;
  std::size_t crashNumber_ = 0;
  std::function<void()> crash_;
};

// Matches for failWhen: an operation of this kind (on a file whose name ends with `name`, when
// one is given).
FileOperationScript::Match IsOperation(file_ops::Operation operation, std::string name = "");
// A write of the named file.
FileOperationScript::Match IsWriteOf(std::string name);
// Only the first operation that `match` matches.
FileOperationScript::Match Once(FileOperationScript::Match match);

}  // namespace credora
