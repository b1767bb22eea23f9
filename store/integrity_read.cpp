// Reading the data folder for the check: read-only opens, reads that stop at the file's end.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "store/file_io.h"
#include "store/integrity_parts.h"

namespace credora::integrity {
namespace {

std::string ErrorText(int error) {
  return std::strerror(error);
}

}  // namespace

std::optional<std::string> FolderProblem(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return "The folder " + folder + " does not exist.";
    return "The folder " + folder + " cannot be reached (" + ErrorText(errno) + ").";
  }
  if (!S_ISDIR(info.st_mode)) return folder + " is not a folder.";
  // Listing it and opening the files in it take read and search permission.
  if (::access(folder.c_str(), R_OK | X_OK) != 0) {
    return "The folder " + folder + " cannot be read (" + ErrorText(errno) + ").";
  }
  return std::nullopt;
}

std::string PathIn(const std::string& folder, const char* name) {
  std::string path = folder.empty() ? std::string(".") : folder;
  if (path.back() != '/') path += '/';
  return path + name;
}

ReadOnlyFile::ReadOnlyFile(const std::string& folder, const char* name, FindingList& findings)
    : name_(name), findings_(findings) {
  const std::string path = PathIn(folder, name);
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return;  // missing: what a fresh installation has
    info_.state = FileInfo::State::kUnreadable;
    findings_.add(IntegrityKind::kFileUnreadable, std::string(name_) + " cannot be reached (" +
                                                      ErrorText(errno) + "); it was not checked.");
    return;
  }
  info_.state = FileInfo::State::kUnreadable;
  if (!S_ISREG(info.st_mode)) {
    findings_.add(IntegrityKind::kFileUnreadable,
                  std::string(name_) + " is not a regular file; it was not checked.");
    return;
  }
  // Read-only, without O_CREAT: the check never makes a file; a FIFO put in its place between
  // the look and the open is refused without blocking.
  fd_ = file_io::OpenRegular(path, O_RDONLY | O_NOCTTY);
  struct stat opened {};
  if (fd_ < 0 || ::fstat(fd_, &opened) != 0 || opened.st_size < 0) {
    findings_.add(IntegrityKind::kFileUnreadable, std::string(name_) + " cannot be opened (" +
                                                      ErrorText(errno) + "); it was not checked.");
    return;
  }
  info_.state = FileInfo::State::kPresent;
  info_.size = static_cast<std::uint64_t>(opened.st_size);
}

ReadOnlyFile::~ReadOnlyFile() {
  file_io::CloseQuietly(fd_);
}

std::size_t ReadOnlyFile::readAt(unsigned char* buffer, std::size_t size, std::uint64_t offset) {
  if (!info_.present()) return 0;
  if (info_.size - offset < size) size = static_cast<std::size_t>(info_.size - offset);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd_, buffer + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) break;  // the file became shorter while it was read
    if (n < 0) {
      findings_.add(IntegrityKind::kFileUnreadable,
                    std::string(name_) + " cannot be read past byte " +
                        std::to_string(offset + done) + " (" + ErrorText(errno) +
                        "); the rest of it was not checked.");
      info_.state = FileInfo::State::kUnreadable;
      return 0;
    }
    done += static_cast<std::size_t>(n);
  }
  return done;
}

}  // namespace credora::integrity
