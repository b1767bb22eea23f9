#include "store/testing.h"

#include "store/reset_hooks.h"

namespace credora {

void ResetStoreForTests() {
  reset_hooks::ResetBranchState();
  reset_hooks::ResetStockState();
}

}  // namespace credora
