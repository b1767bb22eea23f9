#include "store/account_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "convert/text.h"
#include "store/data_dir.h"
#include "store/fast_find.h"
#include "store/file_io.h"

namespace credora {
namespace {

constexpr std::size_t kSlot = sizeof(AccountRecord);
constexpr std::uint64_t kLargestFile = 4ull << 30;  // 4 GiB and more is refused

bool accountsExist = false;

// The used run of `size` bytes of file content, counted as a scan of the grown file would
// count it: a partial last slot is read as if zero-padded, since growth pads it with zeros.
std::size_t CountUsedRun(const unsigned char* bytes, std::size_t size) {
  std::size_t used = 0;
  const std::size_t whole = size / kSlot;
  while (used < whole && IsUsed(*reinterpret_cast<const AccountRecord*>(bytes + used * kSlot))) {
    ++used;
  }
  if (used == whole && size % kSlot != 0) {
    AccountRecord tail{};
    std::memcpy(&tail, bytes + whole * kSlot, size % kSlot);
    if (IsUsed(tail)) ++used;
  }
  return used;
}

// The growth rule: at least 100 slots of room, and at least 100 free slots after the used run.
std::uint64_t GrownSize(std::uint64_t size, std::size_t used) {
  if (size < kAccountGrowth) size += kAccountGrowth;
  const auto room = static_cast<long long>(size) - static_cast<long long>(used * kSlot);
  if (room < static_cast<long long>(kAccountGrowth)) size += kAccountGrowth;
  return size;
}

// Gives the file `size` bytes with their disk blocks reserved, not only its length: a client
// written into a hole of a sparse file on a full disk would stop the program (SIGBUS) in the
// middle of storing it; reserved here, the want of space fails the open instead. Holes that an
// earlier lengthening left are filled too. A file system that cannot reserve gets the length.
bool ReserveBlocks(int fd, std::size_t size) {
  int result;
  do result = ::fallocate(fd, 0, 0, static_cast<off_t>(size));
  while (result != 0 && errno == EINTR);
  if (result == 0) return true;
  if (errno != EOPNOTSUPP) return false;
  return ::ftruncate(fd, static_cast<off_t>(size)) == 0;
}

[[noreturn]] void SlotOutOfRange(std::size_t index, std::size_t count) {
  std::fprintf(stderr, "AccountFile: slot %zu outside the %zu mapped slots\n", index, count);
  std::abort();
}

}  // namespace

AccountFile::~AccountFile() {
  close();
}

AccountOpen AccountFile::open() {
  close();
  const std::string path = DataPath(kAccountFile);
  bool created = false;
  const int fd = file_io::OpenRegular(path, O_RDWR | O_CREAT, &created);
  if (fd < 0) return AccountOpen::FileFailure;
  if (created) file_io::SyncDirectoryOf(path);  // the new name survives a crash too
  // No sharing: while a dialog holds the file, no other open of it succeeds.
  struct stat info {};
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &info) != 0 || info.st_size < 0 ||
      static_cast<std::uint64_t>(info.st_size) >= kLargestFile) {
    file_io::CloseQuietly(fd);
    return AccountOpen::FileFailure;
  }
  const auto size = static_cast<std::size_t>(info.st_size);

  // The used run is counted through a mapping of the file as it is, which is then widened;
  // reading the content instead would cost a second pass over the whole file.
  void* view = nullptr;
  std::size_t used = 0;
  if (size > 0) {
    view = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (view == MAP_FAILED) {
      file_io::CloseQuietly(fd);
      return AccountOpen::MapFailure;
    }
    used = CountUsedRun(static_cast<const unsigned char*>(view), size);
  }
  const auto grown = static_cast<std::size_t>(GrownSize(size, used));
  void* widened = view;
  if (!ReserveBlocks(fd, grown)) {
    widened = MAP_FAILED;
  } else if (grown != size) {
    widened = view ? ::mremap(view, size, grown, MREMAP_MAYMOVE)
                   : ::mmap(nullptr, grown, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  }
  if (widened == MAP_FAILED) {
    if (view) ::munmap(view, size);
    file_io::CloseQuietly(fd);
    return AccountOpen::MapFailure;
  }
  view = widened;
  fd_ = fd;
  view_ = static_cast<unsigned char*>(view);
  size_ = grown;
  used_ = used;
  current_ = 0;
  return AccountOpen::Ok;
}

void AccountFile::scan() {
  const std::size_t count = slotCount();
  std::size_t used = 0;
  while (used < count && IsUsed(slot(used))) ++used;
  used_ = used;
  current_ = 0;
}

void AccountFile::close() {
  const std::string path = DataPath(kAccountFile);
  if (view_) {
    file_io::SyncMapping(view_, size_, path, 0);
    ::munmap(view_, size_);
  }
  if (fd_ >= 0) {
    file_io::SyncDescriptor(fd_, path);
    ::close(fd_);  // also drops the lock
  }
  fd_ = -1;
  view_ = nullptr;
  size_ = 0;
  used_ = 0;
  current_ = 0;
}

AccountRecord& AccountFile::slot(std::size_t index) {
  if (index >= slotCount()) SlotOutOfRange(index, slotCount());
  return *reinterpret_cast<AccountRecord*>(view_ + index * kSlot);
}

const AccountRecord& AccountFile::slot(std::size_t index) const {
  if (index >= slotCount()) SlotOutOfRange(index, slotCount());
  return *reinterpret_cast<const AccountRecord*>(view_ + index * kSlot);
}

bool AccountFile::commit(std::size_t index) {
  if (!view_ || index >= slotCount()) return false;
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const std::size_t begin = index * kSlot / page * page;
  const std::size_t end = (index + 1) * kSlot;
  return file_io::SyncMapping(view_ + begin, end - begin, DataPath(kAccountFile),
                              static_cast<long long>(begin));
}

std::optional<std::size_t> AccountFile::findText(std::string_view text) const {
  if (!view_) return std::nullopt;
  const std::int64_t at = fast_find::Find(view_, size_, text);
  if (at < 0) return std::nullopt;
  // A first byte in the partial tail of a file whose length is not a multiple of 512 lies in
  // no slot that could be selected; nothing earlier matched either.
  const std::size_t found = static_cast<std::size_t>(at) / kSlot;
  if (found >= slotCount()) return std::nullopt;
  return found;
}

bool AccountFile::usedContains(std::string_view text) const {
  if (!view_ || used_ == 0) return false;
  return fast_find::Find(view_, used_ * kSlot, text) >= 0;
}

AccountFile& Accounts() {
  static AccountFile file;
  return file;
}

bool AccountsExist() {
  return accountsExist;
}
void SetAccountsExist() {
  accountsExist = true;
}
void ResetAccountsExist() {
  accountsExist = false;
}

void ProbeAccounts() {
  const int fd = file_io::OpenRegular(DataPath(kAccountFile), O_RDONLY);
  if (fd < 0) return;
  AccountRecord first{};  // a short file leaves the rest zero
  file_io::ReadUpTo(fd, &first, sizeof first);
  file_io::CloseQuietly(fd);
  if (IsUsed(first)) accountsExist = true;
}

std::string NextAccountNumber(const BranchRecord& branch) {
  std::string number(FieldText(branch.branchNumber));
  number += PadWithZeros(FieldText(branch.accountCounter), 6);
  return number;
}

}  // namespace credora
