// Hooks through which ResetStoreForTests reaches each file's private state; internal to store/.
#pragma once

namespace credora::reset_hooks {

void ResetBranchState();
void ResetStockState();
void ResetLoanBuffer();
void ResetPostingState();

}  // namespace credora::reset_hooks
