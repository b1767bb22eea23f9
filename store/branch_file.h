// The one branch record, in memory for the whole run and stored whole in BRANCH.dat.
#pragma once

#include "store/records.h"

namespace credora {

BranchRecord& Branch();
bool BranchLoaded();
void ClearBranch();  // all zero bytes in memory; the file is not touched

// Missing file: clears the loaded flag and leaves the record as it is. Otherwise reads up to
// 300 bytes over the record (a short file changes only the leading part) and sets the flag.
void ReadBranch();
// Replaces BRANCH.dat atomically (temporary file, flush, rename, flush the directory); a failed
// write leaves the old file whole. Sets the loaded flag; returns whether the file was written.
bool WriteBranch();

// Makes `record`, which a posting has just stored, the record in memory and sets the loaded
// flag; the file is not touched.
void AdoptBranch(const BranchRecord& record);

// Makes `edited` the record and writes it. When the file cannot be written, the record in
// memory is put back as it was and false is returned, so memory never holds what the file
// does not.
bool CommitBranch(const BranchRecord& edited);

}  // namespace credora
