#include "app/start_recovery.h"

#include "store/data_restore.h"

namespace credora::app {

bool RecoverDataFolder(std::string& error) {
  // A cut-off restore first: it decides which files are there at all.
  return CompleteInterruptedRestore(error);
}

}  // namespace credora::app
