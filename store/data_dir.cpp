#include "store/data_dir.h"

namespace credora {
namespace {

std::string& Directory() {
  static std::string directory;
  return directory;
}

}  // namespace

void SetDataDirectory(std::string directory) {
  Directory() = std::move(directory);
}

std::string DataPath(std::string_view fileName) {
  const std::string& directory = Directory();
  if (directory.empty()) return std::string(fileName);  // relative: the working directory
  std::string path = directory;
  if (path.back() != '/') path += '/';
  path += fileName;
  return path;
}

std::string DataDirectoryPath() {
  const std::string& directory = Directory();
  return directory.empty() ? std::string(".") : directory;
}

}  // namespace credora
