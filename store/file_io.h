// Small POSIX file helpers shared by the store's files; internal to store/.
//
// Every write-class operation (see store/file_operation.h) is made here and nowhere else in the
// store, and each is first shown to the test hook when one is installed; without a hook the
// cost is one test of a flag.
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

// Writes every byte to a descriptor (retrying short writes and interruptions); false on any
// error. For the files of backups, restores and exports, which are not shown to the hook.
bool WriteAll(int fd, const void* data, std::size_t size);

// A file opened for writing, named, so that each operation on it can say which file it
// concerns. Closed quietly when destroyed.
class File {
 public:
  File() = default;
  // OpenRegular with these flags; see isOpen and created.
  File(std::string path, int flags);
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

bool Rename(const std::string& from, const std::string& to);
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

// Replaces `path` with exactly these bytes: a temporary file beside it ("<path>.tmp") is
// written, flushed, renamed over the old file, and the directory flushed. On failure the old
// file is untouched.
bool ReplaceFile(const std::string& path, const void* data, std::size_t size);

// Closes and ignores the result (the descriptor is gone either way on Linux).
void CloseQuietly(int fd);

}  // namespace credora::file_io
