// The data lock: while one process posts, backs up, restores or checks the data folder, no
// other process changes or reads it halfway. An advisory lock on the folder itself, so it
// needs no file of its own and the system drops it when its holder dies.
#pragma once

#include <optional>
#include <string>

namespace credora {

class DataLock {
 public:
  enum class Wait { kNo, kYes };

  // Locks the data folder (see SetDataDirectory); nothing when the folder cannot be opened or,
  // without waiting, when another holder has it.
  static std::optional<DataLock> acquire(Wait wait);
  // The same for any folder, leaving the data directory setting as it is.
  static std::optional<DataLock> acquire(const std::string& folder, Wait wait);

  DataLock(DataLock&& other) noexcept;
  DataLock& operator=(DataLock&& other) noexcept;
  DataLock(const DataLock&) = delete;
  DataLock& operator=(const DataLock&) = delete;
  ~DataLock();

 private:
  explicit DataLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace credora
