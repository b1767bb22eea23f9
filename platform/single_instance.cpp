/*
 * Takes a per-user lock so that only one instance runs. The lock file sits in a directory owned by
 * the calling user, and the lock is a non-blocking exclusive flock whose descriptor stays open
 * until the object is destroyed. Calling acquire again after success just returns true.
 */
#include "platform/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace credora::platform {
namespace {

bool IsPrivateDirectory(const std::string& path) {
  struct stat info {};
  // lstat does not follow links, so a symlink to a directory fails. The directory must also belong
  // to this user.
  return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
}

std::string RuntimeDirectory() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/') {
    if (IsPrivateDirectory(runtime)) return runtime;
  }
  const std::string fallback = "/tmp/credora-" + std::to_string(::getuid());
  ::mkdir(fallback.c_str(), 0700);
  return IsPrivateDirectory(fallback) ? fallback : std::string();
}

}  // namespace

std::string SingleInstanceLockPath(std::string_view marker) {
  const std::string directory = RuntimeDirectory();
  if (directory.empty()) return {};
  return directory + "/credora-" + std::to_string(::getuid()) + std::string(marker) + ".lock";
}

SingleInstance::SingleInstance(std::string_view marker) : path_(SingleInstanceLockPath(marker)) {}

SingleInstance::~SingleInstance() {
  if (fd_ >= 0) ::close(fd_);
}

bool SingleInstance::acquire() {
  if (fd_ >= 0) return true;
  if (path_.empty()) return true;
  const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return true;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Only EWOULDBLOCK means another holder. Any other flock error closes the file and allows the
    // start.
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    return !held;
  }
  fd_ = fd;
  return true;
}

}  // namespace credora::platform
