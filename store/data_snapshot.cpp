#include "store/data_snapshot.h"

#include <sys/stat.h>

#include <cerrno>

#include "store/data_dir.h"
#include "store/durable_file.h"

namespace credora {

bool TakeSnapshot(Snapshot& snapshot, std::string& error) {
  snapshot = Snapshot{};
  snapshot.taken = Now();
  for (const std::string& name : DataFileNames()) {
    const std::string path = DataPath(name);
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 && errno == ENOENT) continue;  // never written yet
    DataFileCopy copy{name, {}};
    if (!ReadWholeFile(path, copy.bytes, error)) return false;
    snapshot.files.push_back(std::move(copy));
  }
  return true;
}

}  // namespace credora
