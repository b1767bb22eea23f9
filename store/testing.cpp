#include "store/testing.h"

#include "store/account_file.h"
#include "store/reset_hooks.h"

namespace credora {

void ResetStoreForTests() {
  reset_hooks::ResetBranchState();
  reset_hooks::ResetStockState();
  reset_hooks::ResetLoanBuffer();
  Accounts().close();
  ResetAccountsExist();
}

}  // namespace credora
