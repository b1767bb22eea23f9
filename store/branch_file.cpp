#include "store/branch_file.h"

#include <cstring>

#include "store/data_dir.h"
#include "store/reset_hooks.h"
#include "store/whole_record_file.h"

namespace credora {
namespace {

BranchRecord branch_record{};
bool branch_loaded = false;

}  // namespace

BranchRecord& Branch() {
  return branch_record;
}
bool BranchLoaded() {
  return branch_loaded;
}
void ClearBranch() {
  std::memset(&branch_record, 0, sizeof branch_record);
}

void ReadBranch() {
  branch_loaded = whole_record::Read(kBranchFile, &branch_record, sizeof branch_record);
}

bool WriteBranch() {
  const bool written = whole_record::Write(kBranchFile, &branch_record, sizeof branch_record);
  branch_loaded = true;  // the record in memory is the one that counts, even when unsaved
  return written;
}

namespace reset_hooks {
void ResetBranchState() {
  ClearBranch();
  branch_loaded = false;
}
}  // namespace reset_hooks

}  // namespace credora
