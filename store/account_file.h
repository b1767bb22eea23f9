// ACCFLE.dat: 512-byte client slots, mapped read-write while a client dialog is open.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "store/records.h"

namespace credora {

inline constexpr const char* kFileFailureMessage = "File I/O or Memmory allocation Failure";
inline constexpr std::size_t kAccountGrowth = 51200;  // 100 slots

enum class AccountOpen {
  Ok,
  FileFailure,  // cannot open, size unreadable or 4 GiB and more: the caller shows the message
  MapFailure,   // growing (no disk space) or mapping failed: the caller closes without a message
};

class AccountFile {
 public:
  AccountFile() = default;
  AccountFile(const AccountFile&) = delete;
  AccountFile& operator=(const AccountFile&) = delete;
  ~AccountFile();

  // Opens (creating if missing), grows by the 51,200-byte rule with every disk block of the file
  // reserved, and maps the whole file.
  AccountOpen open();
  // Counts the used run from slot 0 and selects slot 0.
  void scan();
  // Flushes the mapping to disk, unmaps and closes. Safe to call when not open.
  void close();
  bool isOpen() const { return view_ != nullptr; }

  std::size_t mappingSize() const { return size_; }
  std::size_t slotCount() const { return size_ / sizeof(AccountRecord); }
  std::size_t usedCount() const { return used_; }
  std::size_t endSlot() const { return used_; }

  // Slot access in place; index below slotCount().
  AccountRecord& slot(std::size_t index);
  const AccountRecord& slot(std::size_t index) const;

  std::size_t currentAccount() const { return current_; }
  void setCurrentAccount(std::size_t index) { current_ = index; }
  AccountRecord& current() { return slot(current_); }

  // Writes the pages of one slot through to disk (after an in-place change).
  bool commit(std::size_t index);

  // Slot of the first occurrence of `text` anywhere in the mapping, or none; an occurrence that
  // starts in a partial last slot is none, since that slot cannot be accessed.
  std::optional<std::size_t> findText(std::string_view text) const;
  // Whether `text` occurs within the used slots.
  bool usedContains(std::string_view text) const;

 private:
  int fd_ = -1;
  unsigned char* view_ = nullptr;
  std::size_t size_ = 0;
  std::size_t used_ = 0;
  std::size_t current_ = 0;
};

// The one account file of the application.
AccountFile& Accounts();

// Set by the start-up probe when slot 0 of the file is used, and by every stored client.
bool AccountsExist();
void SetAccountsExist();
void ResetAccountsExist();  // for tests: back to the state at start
void ProbeAccounts();

// Branch number followed by the account counter padded with zeros to 6 digits.
std::string NextAccountNumber(const BranchRecord& branch);

}  // namespace credora
