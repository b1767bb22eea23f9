#include "app/window_data_folder.h"

#include <optional>

#include "app/start_recovery.h"
#include "platform/message_box.h"
#include "store/data_dir.h"
#include "store/data_folder.h"
#include "store/data_lock.h"

namespace credora::app {

bool OpenDataFolder(FolderChoice choice, const std::string& given) {
  if (choice != FolderChoice::kWorkingDirectory) {
    const std::string folder = choice == FolderChoice::kUser ? UserDataFolder() : given;
    if (const std::string why = PrepareDataFolder(folder); !why.empty()) {
      platform::Refuse("The data folder\r\n" + folder + "\r\ncannot be used: " + why);
      return false;
    }
    SetDataDirectory(folder);
  }
  // Waits for a restore that a command line is making at this moment.
  const std::optional<DataLock> lock = DataLock::acquire(DataLock::Wait::kYes);
  if (!lock) return true;  // a folder that cannot even be opened has nothing to recover
  std::string error;
  if (!RecoverDataFolder(error)) {
    platform::Refuse("The data folder\r\n" + DataDirectoryPath() + "\r\ncannot be used: " + error);
    return false;
  }
  return true;
}

}  // namespace credora::app
