#include "store/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "store/file_io.h"

namespace credora {
namespace {

bool Fail(std::string& error, const std::string& what, const std::string& path, int code) {
  error = what + " " + path + ": " + SystemErrorText(code);
  return false;
}

// A new temporary file beside `path`, written and flushed; its name in `temporary`, or false.
bool WriteTemporary(const std::string& path, std::string_view bytes, std::string& temporary,
                    std::string& error) {
  file_io::File file = file_io::File::temporaryBeside(path);
  if (!file.isOpen()) return Fail(error, "cannot create a file beside", path, errno);
  temporary = file.path();
  if (!file_io::FillNewFile(file, bytes.data(), bytes.size())) {
    return Fail(error, "cannot write", path, errno);
  }
  return true;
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
  if (!file_io::RenameNoReplace(temporary, path)) {
    const int code = errno;
    file_io::Unlink(temporary);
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
  if (!file_io::Rename(temporary, path)) {
    const int code = errno;
    file_io::Unlink(temporary);
    return Fail(error, "cannot write", path, code);
  }
  if (!file_io::SyncDirectoryOf(path))
    return Fail(error, "cannot flush the folder of", path, errno);
  return true;
}

}  // namespace credora
