// Taking the data lock with a limit: a command run beside the windowed program waits for a
// posting to finish, but does not hang behind a holder that never lets go.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "store/data_lock.h"

namespace credora {

// Tries until `limit` has passed; nothing when the folder stayed locked or cannot be opened.
std::optional<DataLock> AcquireDataLockWithin(std::chrono::milliseconds limit);
// The same for any folder, leaving the data directory setting as it is.
std::optional<DataLock> AcquireDataLockWithin(const std::string& folder,
                                              std::chrono::milliseconds limit);

}  // namespace credora
