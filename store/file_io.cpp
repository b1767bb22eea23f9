#include "store/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace credora::file_io {

int OpenRegular(const std::string& path, int flags, bool* created) {
  flags |= O_CLOEXEC | O_NONBLOCK;
  bool made = false;
  int fd = -1;
  if (created && (flags & O_CREAT)) {
    // First without O_CREAT, to learn whether the entry is new.
    do fd = ::open(path.c_str(), flags & ~O_CREAT, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0 && errno == ENOENT) {
      do fd = ::open(path.c_str(), flags | O_EXCL, 0666);
      while (fd < 0 && errno == EINTR);
      made = fd >= 0;
      if (fd < 0 && errno == EEXIST) {  // someone made it in between
        do fd = ::open(path.c_str(), flags & ~O_CREAT, 0666);
        while (fd < 0 && errno == EINTR);
      }
    }
  } else {
    do fd = ::open(path.c_str(), flags, 0666);
    while (fd < 0 && errno == EINTR);
  }
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    CloseQuietly(fd);
    return -1;
  }
  // Regular files ignore O_NONBLOCK, but later reads should not see it either.
  const int status = ::fcntl(fd, F_GETFL);
  if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  if (created) *created = made;
  return fd;
}

std::size_t ReadUpTo(int fd, void* buffer, std::size_t size) {
  auto* out = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd, out + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

bool WriteAll(int fd, const void* data, std::size_t size) {
  const auto* in = static_cast<const char*>(data);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, in + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool WriteAllAt(int fd, const void* data, std::size_t size, long long offset) {
  const auto* in = static_cast<const char*>(data);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pwrite(fd, in + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool SyncDirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? "."
                                : slash == 0               ? "/"
                                                           : path.substr(0, slash);
  int fd;
  do fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  CloseQuietly(fd);
  return synced;
}

bool ReplaceFile(const std::string& path, const void* data, std::size_t size) {
  const std::string temporary = path + ".tmp";
  // A temporary left behind by a crash is removed, and the new one is made afresh without
  // following a link, so that writing it can never empty some other file.
  ::unlink(temporary.c_str());
  const int fd = OpenRegular(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, data, size) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  // Once renamed, the new record is the file. A failed flush of the directory only makes the
  // rename less sure to outlive a power cut; calling the write failed would have the caller
  // put back a record in memory that no longer matches the file.
  SyncDirectoryOf(path);
  return true;
}

void CloseQuietly(int fd) {
  if (fd >= 0) ::close(fd);
}

}  // namespace credora::file_io
