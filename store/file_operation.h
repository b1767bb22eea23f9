// The write-class operations the store makes on the data files and the posting journal, as a
// test hook sees them (SetFileOperationHook in store/testing.h). Every open for writing or
// creating, write, truncation, flush, rename, removal, mapping flush and directory flush of the
// store goes through store/file_io and is announced here first, so that a test can count
// them, fail any one of them with a chosen errno, or stop the process at any one of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace credora::file_ops {

enum class Operation : std::uint8_t {
  kOpen,           // open for writing, or with O_CREAT
  kWrite,          // write or pwrite of `size` bytes at `offset`
  kTruncate,       // ftruncate to the length `offset`
  kSync,           // fsync
  kDataSync,       // fdatasync
  kRename,         // `path` renamed to `target`
  kUnlink,         // `path` removed
  kMsync,          // msync of `size` mapped bytes of `path` at file `offset`
  kSyncDirectory,  // fsync of the directory `path`
};

// The operations after which the bytes or names concerned are on disk.
constexpr bool IsFlush(Operation operation) {
  return operation == Operation::kSync || operation == Operation::kDataSync ||
         operation == Operation::kMsync || operation == Operation::kSyncDirectory;
}

// "open", "write", ... for logs and test messages.
const char* OperationName(Operation operation);

// One operation about to be made. The views and the data pointer are valid only during the
// call of the hook.
struct Step {
  Operation operation;
  std::string_view path;       // the file; the directory of kSyncDirectory; the old name of kRename
  std::string_view target;     // the new name of kRename
  long long offset = 0;        // kWrite, kMsync: where in the file; kTruncate: the new length
  std::size_t size = 0;        // kWrite, kMsync: how many bytes
  const void* data = nullptr;  // kWrite: the bytes to be written; kMsync: the mapped bytes
};

// Called before each operation. Returns 0 to let it be made, or an errno value to have it fail
// with that value without being made. A hook that ends the process (for example _exit in a
// forked child) stops the store exactly before that operation.
using Hook = std::function<int(const Step& step)>;

}  // namespace credora::file_ops
