// Test support: puts the store's in-memory state back as it is when the application starts.
#pragma once

namespace credora {

// Zeroes the branch, stock and loan buffer records, clears the loaded flags and the
// accounts-exist flag, and closes the account file if it is open. Files are not touched.
void ResetStoreForTests();

}  // namespace credora
