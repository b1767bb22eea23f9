// Making and taking back one change of a posting (see store/journal.h). Both are idempotent:
// each writes absolute bytes and sets the file's length, so running one again, after a crash
// in the middle of it or after it completed, leaves the same bytes.
#pragma once

#include "store/journal.h"

namespace credora {

enum class ChangeResult {
  kMade,
  kUntouched,  // failed before the file could change: it is as it was
  kFailed,     // failed; the file may have changed in part
};

// Writes `after` at the offset and sets the length; a missing file is created. A slot of the
// client file while a dialog holds it mapped is written through the mapping. Sets
// `namesChanged` when a file was created, so the caller flushes the folder.
ChangeResult MakeChange(const FileChange& change, bool& namesChanged);

// Puts back `before` and the old length; a file that did not exist is removed again.
bool TakeBackChange(const FileChange& change, bool& namesChanged);

}  // namespace credora
