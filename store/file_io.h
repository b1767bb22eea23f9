// Small POSIX file helpers shared by the store's files; internal to store/.
//
// Every write-class operation (see store/file_operation.h) is made here and nowhere else in the
// store: on the data files and the journal, and on the files of backups, restores and exports
// alike. Each is first shown to the test hook when one is installed; without a hook the cost is
// one test of a flag.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace credora::file_io {

// Opens `path` with `flags` (O_CLOEXEC and O_NONBLOCK are added, so a FIFO standing in for a
// data file never blocks us) and accepts only a regular file; -1 otherwise. When `created` is
// given and O_CREAT is in `flags`, it tells whether this call created the file, so the caller
// can make the new directory entry durable. An open for writing or creating is an operation.
int OpenRegular(const std::string& path, int flags, bool* created = nullptr);

// Reads until `size` bytes, end of file or an error; returns the number of bytes read.
std::size_t ReadUpTo(int fd, void* buffer, std::size_t size);
// The same from `offset` on, leaving the file position alone.
std::size_t ReadUpToAt(int fd, void* buffer, std::size_t size, long long offset);

// A file opened for writing, named, so that each operation on it can say which file it
// concerns. Closed quietly when destroyed.
class File {
 public:
  File() = default;
  // OpenRegular with these flags; see isOpen and created.
  File(std::string path, int flags);
  // A new file beside `path` that no other file had the name of ("<path>.part-XXXXXX", made as
  // mkstemp makes it), open for writing; not open when it cannot be made.
  static File temporaryBeside(const std::string& path);
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  bool isOpen() const { return fd_ >= 0; }
  bool created() const { return created_; }  // this open made the file
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  long long size() const;  // -1 when it cannot be read

  // Writes every byte (retrying short writes and interruptions); false on any error.
  bool writeAt(const void* data, std::size_t size, long long offset);
  bool truncate(long long length);
  bool sync();      // fsync
  bool dataSync();  // fdatasync: the bytes and what is needed to read them back
  // Closes and tells whether the system reported an error on the way (the descriptor is gone
  // either way).
  bool close();

 private:
  int fd_ = -1;
  bool created_ = false;
  std::string path_;
};

// Writes the bytes into a file just made (from its start), flushes and closes it. On failure
// the file is removed again and errno tells what failed first.
bool FillNewFile(File& file, const void* data, std::size_t size);

bool Rename(const std::string& from, const std::string& to);
// The same, but fails with EEXIST when `to` exists, instead of replacing it.
bool RenameNoReplace(const std::string& from, const std::string& to);
// Removes `path`; a file that is already gone counts as removed.
bool Unlink(const std::string& path);
// Flushes a directory, so that names created, renamed or removed in it survive a crash.
bool SyncDirectory(const std::string& directory);
// Flushes the directory that holds `path`.
bool SyncDirectoryOf(const std::string& path);
// The folder part of `path`: "." for a bare name.
std::string DirectoryOf(const std::string& path);
// fsync of a descriptor held elsewhere (the mapped client file), which shows `path`.
bool SyncDescriptor(int fd, std::string_view path);
// Flushes `size` mapped bytes at `address`, which show the bytes of `path` from `offset` on.
bool SyncMapping(void* address, std::size_t size, std::string_view path, long long offset);

// Replaces `path` with exactly these bytes: a temporary file beside it (TemporaryOf(path)) is
// written, flushed, renamed over the old file, and the directory flushed. On failure the old
// file is untouched.
bool ReplaceFile(const std::string& path, const void* data, std::size_t size);
// "<path>.tmp": what a ReplaceFile cut off by a crash may leave beside `path`.
std::string TemporaryOf(const std::string& path);

// Closes and ignores the result (the descriptor is gone either way on Linux).
void CloseQuietly(int fd);

}  // namespace credora::file_io
