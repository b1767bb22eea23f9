// Small POSIX file helpers shared by the store's files; internal to store/.
#pragma once

#include <cstddef>
#include <string>

namespace credora::file_io {

// Opens `path` with `flags` (O_CLOEXEC and O_NONBLOCK are added, so a FIFO standing in for a
// data file never blocks us) and accepts only a regular file; -1 otherwise. When `created` is
// given and O_CREAT is in `flags`, it tells whether this call created the file, so the caller
// can make the new directory entry durable.
int OpenRegular(const std::string& path, int flags, bool* created = nullptr);

// Reads until `size` bytes, end of file or an error; returns the number of bytes read.
std::size_t ReadUpTo(int fd, void* buffer, std::size_t size);

// Writes every byte (retrying short writes and interruptions); false on any error.
bool WriteAll(int fd, const void* data, std::size_t size);
bool WriteAllAt(int fd, const void* data, std::size_t size, long long offset);

// Flushes the directory that holds `path`, so a created or renamed entry survives a crash.
bool SyncDirectoryOf(const std::string& path);

// Replaces `path` with exactly these bytes: a temporary file beside it ("<path>.tmp") is
// written, flushed, renamed over the old file, and the directory flushed. On failure the old
// file is untouched.
bool ReplaceFile(const std::string& path, const void* data, std::size_t size);

// Closes and ignores the result (the descriptor is gone either way on Linux).
void CloseQuietly(int fd);

}  // namespace credora::file_io
