#include "app/start_recovery.h"

#include "store/data_restore.h"
#include "store/recovery.h"

namespace credora::app {

bool RecoverDataFolder(std::string& error) {
  // A cut-off restore first: it decides which files are there at all.
  if (!CompleteInterruptedRestore(error)) return false;
  // Then a cut-off posting, before any record is read: files that disagree must not be shown,
  // backed up or exported, and no posting may be made over them.
  if (!RecoverPostingsLocked().completed) {
    error =
        "a posting that was cut off could not be finished or taken back, "
        "because a data file cannot be read or written";
    return false;
  }
  return true;
}

}  // namespace credora::app
