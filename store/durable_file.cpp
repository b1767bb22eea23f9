#include "store/durable_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "store/file_io.h"

namespace credora {
namespace {

bool Fail(std::string& error, const std::string& what, const std::string& path, int code) {
  error = what + " " + path + ": " + SystemErrorText(code);
  return false;
}

// Renames without replacing: where the file system cannot refuse to replace by itself, the
// name is looked at first.
int RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
  struct stat info {};
  if (::lstat(to.c_str(), &info) == 0) {
    errno = EEXIST;
    return -1;
  }
  return ::rename(from.c_str(), to.c_str());
}

// A new temporary file beside `path`, flushed; its name in `temporary`, or false.
bool WriteTemporary(const std::string& path, std::string_view bytes, std::string& temporary,
                    std::string& error) {
  temporary = path + ".part-XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return Fail(error, "cannot create a file beside", path, errno);
  const bool written = file_io::WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  const int code = errno;
  const bool closed = ::close(fd) == 0;
  if (written && closed) return true;
  ::unlink(temporary.c_str());
  return Fail(error, "cannot write", path, written ? errno : code);
}

}  // namespace

std::string SystemErrorText(int error) {
  return std::strerror(error);
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
  const int fd = file_io::OpenRegular(path, O_RDONLY);
  if (fd < 0) {
    struct stat info {};
    const bool missing = ::stat(path.c_str(), &info) != 0;
    if (!missing && !S_ISREG(info.st_mode)) {
      error = "not a regular file: " + path;
      return false;
    }
    return Fail(error, "cannot open", path, missing ? errno : EACCES);
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int code = errno;
    file_io::CloseQuietly(fd);
    return Fail(error, "cannot read", path, code);
  }
  bytes.assign(static_cast<std::size_t>(info.st_size), '\0');
  const std::size_t got = file_io::ReadUpTo(fd, bytes.data(), bytes.size());
  // A file that grew meanwhile is read to its end too.
  char more[4096];
  std::size_t extra = 0;
  while ((extra = file_io::ReadUpTo(fd, more, sizeof more)) > 0) bytes.append(more, extra);
  file_io::CloseQuietly(fd);
  if (got < static_cast<std::size_t>(info.st_size)) {
    error = "cannot read " + path + ": it ended early";
    return false;
  }
  return true;
}

bool WriteNewFile(const std::string& path, std::string_view bytes, std::string& error) {
  std::string temporary;
  if (!WriteTemporary(path, bytes, temporary, error)) return false;
  if (RenameNoReplace(temporary, path) != 0) {
    const int code = errno;
    ::unlink(temporary.c_str());
    if (code == EEXIST) {
      error = "a file of that name exists already: " + path;
      return false;
    }
    return Fail(error, "cannot write", path, code);
  }
  if (!file_io::SyncDirectoryOf(path))
    return Fail(error, "cannot flush the folder of", path, errno);
  return true;
}

bool ReplaceWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
  std::string temporary;
  if (!WriteTemporary(path, bytes, temporary, error)) return false;
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int code = errno;
    ::unlink(temporary.c_str());
    return Fail(error, "cannot write", path, code);
  }
  if (!file_io::SyncDirectoryOf(path))
    return Fail(error, "cannot flush the folder of", path, errno);
  return true;
}

}  // namespace credora
