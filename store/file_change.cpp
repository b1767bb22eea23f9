#include "store/file_change.h"

#include <fcntl.h>

#include <cstring>
#include <string_view>

#include "store/account_file.h"
#include "store/data_dir.h"
#include "store/file_io.h"

namespace credora {
namespace {

constexpr long long kSlot = sizeof(AccountRecord);

// The slot that `bytes` at `offset` fill exactly, when the client file is mapped right now and
// the slot lies in the mapping: a change there goes through the mapping, so that the dialog
// holding it sees it and no write of ours is undone by the mapping's own pages.
AccountRecord* MappedSlot(const FileChange& change, std::string_view bytes) {
  AccountFile& accounts = Accounts();
  if (change.file != DataFile::kAccount || !accounts.isOpen() || change.offset % kSlot != 0 ||
      bytes.size() != static_cast<std::size_t>(kSlot)) {
    return nullptr;
  }
  const auto index = static_cast<std::size_t>(change.offset / kSlot);
  return index < accounts.slotCount() ? &accounts.slot(index) : nullptr;
}

bool CommitSlot(AccountRecord* slot, std::string_view bytes) {
  std::memcpy(slot, bytes.data(), bytes.size());
  AccountFile& accounts = Accounts();
  return accounts.commit(static_cast<std::size_t>(slot - &accounts.slot(0)));
}

// `bytes` at `offset`, then the length made `length`, flushed.
ChangeResult WriteRegion(const FileChange& change, std::string_view bytes, long long length,
                         bool& namesChanged) {
  file_io::File file(DataPath(DataFileName(change.file)), O_WRONLY | O_CREAT);
  if (!file.isOpen()) return ChangeResult::kUntouched;
  if (file.created()) namesChanged = true;
  if (!bytes.empty() && !file.writeAt(bytes.data(), bytes.size(), change.offset)) {
    return ChangeResult::kFailed;
  }
  const long long size = file.size();
  if (size < 0 || (size != length && !file.truncate(length))) return ChangeResult::kFailed;
  if (!file.dataSync() || !file.close()) return ChangeResult::kFailed;
  return ChangeResult::kMade;
}

}  // namespace

ChangeResult MakeChange(const FileChange& change, bool& namesChanged) {
  if (AccountRecord* slot = MappedSlot(change, change.after)) {
    return CommitSlot(slot, change.after) ? ChangeResult::kMade : ChangeResult::kFailed;
  }
  return WriteRegion(change, change.after, change.lengthAfter, namesChanged);
}

bool TakeBackChange(const FileChange& change, bool& namesChanged) {
  if (change.lengthBefore < 0) {
    namesChanged = true;
    return file_io::Unlink(DataPath(DataFileName(change.file)));
  }
  if (AccountRecord* slot = MappedSlot(change, change.before)) {
    return CommitSlot(slot, change.before);
  }
  return WriteRegion(change, change.before, change.lengthBefore, namesChanged) ==
         ChangeResult::kMade;
}

}  // namespace credora
