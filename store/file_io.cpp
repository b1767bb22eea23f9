#include "store/file_io.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "store/file_operation.h"
#include "store/testing.h"

namespace credora {
namespace {

file_ops::Hook& InstalledHook() {
  static file_ops::Hook hook;
  return hook;
}
bool hooked = false;

// Whether the operation may be made: always without a hook. A hook that refuses it sets errno
// to its value, as the system call would have.
bool Allowed(const file_ops::Step& step) {
  if (!hooked) [[likely]]
    return true;
  const int error = InstalledHook()(step);
  if (error == 0) return true;
  errno = error;
  return false;
}

file_ops::Step StepOf(file_ops::Operation operation, std::string_view path, long long offset = 0,
                      std::size_t size = 0, const void* data = nullptr) {
  return {operation, path, {}, offset, size, data};
}

template <typename Call>
int Retrying(Call call) {
  int result;
  do result = call();
  while (result != 0 && errno == EINTR);
  return result;
}

}  // namespace

void SetFileOperationHook(file_ops::Hook hook) {
  hooked = static_cast<bool>(hook);
  InstalledHook() = std::move(hook);
}

namespace file_ops {

const char* OperationName(Operation operation) {
  switch (operation) {
    case Operation::kOpen:
      return "open";
    case Operation::kWrite:
      return "write";
    case Operation::kTruncate:
      return "truncate";
    case Operation::kSync:
      return "fsync";
    case Operation::kDataSync:
      return "fdatasync";
    case Operation::kRename:
      return "rename";
    case Operation::kUnlink:
      return "unlink";
    case Operation::kMsync:
      return "msync";
    case Operation::kSyncDirectory:
      return "fsync directory";
  }
  return "?";
}

}  // namespace file_ops

namespace file_io {

using file_ops::Operation;
using file_ops::Step;

int OpenRegular(const std::string& path, int flags, bool* created) {
  if ((flags & (O_WRONLY | O_RDWR | O_CREAT)) != 0 && !Allowed(StepOf(Operation::kOpen, path))) {
    return -1;
  }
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
    errno = EISDIR;  // or some other kind of entry: not a file we may use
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

std::size_t ReadUpToAt(int fd, void* buffer, std::size_t size, long long offset) {
  auto* out = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd, out + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

namespace {

// pwrite from `offset` on, or write at the file position when `offset` is negative.
bool WriteEvery(int fd, const void* data, std::size_t size, long long offset) {
  const auto* in = static_cast<const char*>(data);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = offset < 0
                          ? ::write(fd, in + done, size - done)
                          : ::pwrite(fd, in + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

File::File(std::string path, int flags) : path_(std::move(path)) {
  fd_ = OpenRegular(path_, flags, (flags & O_CREAT) ? &created_ : nullptr);
}

File File::temporaryBeside(const std::string& path) {
  File file;
  file.path_ = path + ".part-XXXXXX";
  if (!Allowed(StepOf(Operation::kOpen, file.path_))) return file;
  file.fd_ = ::mkostemp(file.path_.data(), O_CLOEXEC);
  file.created_ = file.fd_ >= 0;
  return file;
}

File::File(File&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), created_(other.created_), path_(std::move(other.path_)) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    CloseQuietly(fd_);
    fd_ = std::exchange(other.fd_, -1);
    created_ = other.created_;
    path_ = std::move(other.path_);
  }
  return *this;
}

File::~File() {
  CloseQuietly(fd_);
}

long long File::size() const {
  struct stat info {};
  if (fd_ < 0 || ::fstat(fd_, &info) != 0) return -1;
  return static_cast<long long>(info.st_size);
}

bool File::writeAt(const void* data, std::size_t size, long long offset) {
  if (fd_ < 0 || !Allowed(StepOf(Operation::kWrite, path_, offset, size, data))) return false;
  return WriteEvery(fd_, data, size, offset);
}

bool File::truncate(long long length) {
  if (fd_ < 0 || !Allowed(StepOf(Operation::kTruncate, path_, length))) return false;
  return Retrying([&] { return ::ftruncate(fd_, static_cast<off_t>(length)); }) == 0;
}

bool File::sync() {
  if (fd_ < 0 || !Allowed(StepOf(Operation::kSync, path_))) return false;
  return Retrying([&] { return ::fsync(fd_); }) == 0;
}

bool File::dataSync() {
  if (fd_ < 0 || !Allowed(StepOf(Operation::kDataSync, path_))) return false;
  return Retrying([&] { return ::fdatasync(fd_); }) == 0;
}

bool File::close() {
  if (fd_ < 0) return true;
  return ::close(std::exchange(fd_, -1)) == 0;
}

bool FillNewFile(File& file, const void* data, std::size_t size) {
  bool done = file.writeAt(data, size, 0) && file.sync();
  int code = errno;
  if (!file.close() && done) {
    done = false;
    code = errno;
  }
  if (done) return true;
  Unlink(file.path());
  errno = code;
  return false;
}

bool Rename(const std::string& from, const std::string& to) {
  if (!Allowed({Operation::kRename, from, to, 0, 0, nullptr})) return false;
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (!Allowed({Operation::kRename, from, to, 0, 0, nullptr})) return false;
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
  // The file system cannot refuse to replace by itself: the name is looked at first.
  struct stat info {};
  if (::lstat(to.c_str(), &info) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool Unlink(const std::string& path) {
  if (!Allowed(StepOf(Operation::kUnlink, path))) return false;
  return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool SyncDirectory(const std::string& directory) {
  if (!Allowed(StepOf(Operation::kSyncDirectory, directory))) return false;
  int fd;
  do fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  const bool synced = Retrying([&] { return ::fsync(fd); }) == 0;
  CloseQuietly(fd);
  return synced;
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool SyncDirectoryOf(const std::string& path) {
  return SyncDirectory(DirectoryOf(path));
}

bool SyncDescriptor(int fd, std::string_view path) {
  if (!Allowed(StepOf(Operation::kSync, path))) return false;
  return Retrying([&] { return ::fsync(fd); }) == 0;
}

bool SyncMapping(void* address, std::size_t size, std::string_view path, long long offset) {
  if (!Allowed(StepOf(Operation::kMsync, path, offset, size, address))) return false;
  return ::msync(address, size, MS_SYNC) == 0;
}

bool ReplaceFile(const std::string& path, const void* data, std::size_t size) {
  const std::string temporary = TemporaryOf(path);
  // A temporary left behind by a crash is removed, and the new one is made afresh without
  // following a link, so that writing it can never empty some other file.
  Unlink(temporary);
  File file(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
  if (!file.isOpen() || !FillNewFile(file, data, size)) return false;
  if (!Rename(temporary, path)) {
    Unlink(temporary);
    return false;
  }
  // Once renamed, the new record is the file. A failed flush of the directory only makes the
  // rename less sure to outlive a power cut; calling the write failed would have the caller
  // put back a record in memory that no longer matches the file.
  SyncDirectoryOf(path);
  return true;
}

std::string TemporaryOf(const std::string& path) {
  return path + ".tmp";
}

void CloseQuietly(int fd) {
  if (fd >= 0) ::close(fd);
}

}  // namespace file_io
}  // namespace credora
