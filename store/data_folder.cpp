#include "store/data_folder.h"

#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "store/durable_file.h"

namespace credora {
namespace {

bool IsAbsolute(const char* path) {
  return path != nullptr && path[0] == '/';
}

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); IsAbsolute(home)) return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry && IsAbsolute(entry->pw_dir)) {
    return entry->pw_dir;
  }
  return {};
}

}  // namespace

std::string UserDataFolder() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); IsAbsolute(data)) {
    return std::string(data) + "/credora";
  }
  const std::string home = HomeFolder();
  if (home.empty()) return {};
  return home + "/.local/share/credora";
}

std::string PrepareDataFolder(const std::string& path) {
  if (path.empty()) return "no folder is given (neither XDG_DATA_HOME nor HOME is set)";
  std::error_code failed;
  const std::filesystem::path folder(path);
  if (folder.has_parent_path()) std::filesystem::create_directories(folder.parent_path(), failed);
  // The clients' particulars are nobody else's business: the folder is the user's own from the
  // moment it exists, never open to others for an instant.
  if (!failed && ::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
    failed = std::error_code(errno, std::generic_category());
  }
  if (failed) return "it cannot be created: " + failed.message();
  if (!std::filesystem::is_directory(path, failed)) return "it is not a folder";
  // Writing is tried, not inferred from permission bits: a read-only mount, a full disk or a
  // quota refuse a file whatever the bits say.
  std::string probe = path + "/.credora-probe-XXXXXX";
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return "no file can be created in it: " + SystemErrorText(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

}  // namespace credora
