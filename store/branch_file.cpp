#include "store/branch_file.h"

#include "store/data_dir.h"
#include "store/reset_hooks.h"
#include "store/whole_record_file.h"

namespace credora {
namespace {

constinit whole_record::Stored<BranchRecord> branch(kBranchFile);

}  // namespace

BranchRecord& Branch() {
  return branch.record();
}
bool BranchLoaded() {
  return branch.loaded();
}
void ClearBranch() {
  branch.clear();
}
void ReadBranch() {
  branch.read();
}
bool WriteBranch() {
  return branch.write();
}
void AdoptBranch(const BranchRecord& record) {
  branch.adopt(record);
}
bool CommitBranch(const BranchRecord& edited) {
  return branch.commit(edited);
}

namespace reset_hooks {
void ResetBranchState() {
  branch.reset();
}
}  // namespace reset_hooks

}  // namespace credora
