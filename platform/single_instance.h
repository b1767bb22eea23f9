// One running instance per user: a lock that the operating system releases when the process
// ends, however it ends, so a crashed instance never locks the user out.
#pragma once

#include <string>
#include <string_view>

namespace credora::platform {

class SingleInstance {
 public:
  // `marker` names the application; the lock is per user (the user id is part of its name).
  explicit SingleInstance(std::string_view marker);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // False when another live process of this user holds the lock. When the lock cannot be made
  // at all (no usable directory), the start is allowed: refusing would lock the user out.
  bool acquire();

  const std::string& lockPath() const { return path_; }

 private:
  std::string path_;
  int fd_ = -1;
};

// Where the lock of `marker` lives: the user's runtime directory ($XDG_RUNTIME_DIR), else a
// private directory under /tmp.
std::string SingleInstanceLockPath(std::string_view marker);

}  // namespace credora::platform
