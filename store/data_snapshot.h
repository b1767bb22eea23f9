// The data files read whole, as one snapshot. The caller holds the data lock, so no posting
// changes a file between the first read and the last.
#pragma once

#include <string>

#include "store/backup_archive.h"

namespace credora {

// Reads every data file that exists in the data folder; the time is the clock's. A file that
// exists but cannot be read whole (or is not a regular file) fails the snapshot.
bool TakeSnapshot(Snapshot& snapshot, std::string& error);

}  // namespace credora
