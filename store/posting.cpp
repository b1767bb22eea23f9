#include "store/posting.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "store/branch_file.h"
#include "store/data_dir.h"
#include "store/file_change.h"
#include "store/file_io.h"
#include "store/recovery.h"
#include "store/reset_hooks.h"
#include "store/stock_file.h"

namespace credora {
namespace {

constexpr long long kLoanRecord = sizeof(LoanRecord);

template <typename Record>
std::string BytesOf(const Record& record) {
  return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

template <typename Record>
bool Same(const Record& a, const Record& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The length of a data file, -1 when it does not exist; false when there is something in its
// place that cannot be used (a folder, say) or its length cannot be learnt.
bool LengthOf(DataFile file, long long& length) {
  struct stat info {};
  if (::stat(DataPath(DataFileName(file)).c_str(), &info) != 0) {
    length = -1;
    return errno == ENOENT;
  }
  length = static_cast<long long>(info.st_size);
  return S_ISREG(info.st_mode);
}

// A posting of this run that failed, was not taken back and whose journal could not be marked
// for taking back: the journal as written and how many of its changes to take back. The user
// was told it failed, so this run must take it back, not finish it.
struct UnmarkedFailure {
  std::string journal;
  std::uint32_t count = 0;
};
std::optional<UnmarkedFailure>& Unmarked() {
  static std::optional<UnmarkedFailure> failure;
  return failure;
}

// Marks the journal left by this run's failed posting, if it is the one on file; false when it
// is and cannot be marked yet.
bool MarkUnmarkedFailure() {
  std::optional<UnmarkedFailure>& failure = Unmarked();
  if (!failure) return true;
  std::string bytes;
  const bool ours = ReadJournalFile(bytes) == JournalRead::kRead &&
                    bytes.size() == failure->journal.size() &&
                    bytes.compare(0, bytes.size() - kJournalMarkSize, failure->journal, 0,
                                  bytes.size() - kJournalMarkSize) == 0;
  if (ours && !MarkJournalFile(failure->journal, failure->count)) return false;
  failure.reset();
  return true;
}

bool ReadBytes(DataFile file, long long offset, std::string& bytes) {
  const int fd = file_io::OpenRegular(DataPath(DataFileName(file)), O_RDONLY);
  if (fd < 0) return false;
  const std::size_t wanted = bytes.size();
  const bool read = file_io::ReadUpToAt(fd, bytes.data(), wanted, offset) == wanted;
  file_io::CloseQuietly(fd);
  return read;
}

}  // namespace

Posting::Posting() : lock_(DataLock::acquire(DataLock::Wait::kYes)) {
  if (!lock_) return;
  if (!JournalFilePresent()) {
    Unmarked().reset();
    ready_ = true;
    return;
  }
  // A posting of this run that could not be taken back, or one cut off by another process.
  if (!MarkUnmarkedFailure()) return;
  const BranchRecord branch = Branch();
  const StockRecord stock = Stock();
  if (!RecoverPostingsLocked().completed) return;
  ClearBranch();
  ReadBranch();
  ClearStock();
  ReadStock();
  ready_ = Same(branch, Branch()) && Same(stock, Stock());
}

void Posting::add(DataFile file, long long offset, std::string after, bool whole) {
  FileChange change;
  change.file = file;
  change.offset = offset;
  if (!LengthOf(file, change.lengthBefore)) unreadable_ = true;
  const long long old = std::max(change.lengthBefore, 0LL);
  const long long end = offset + static_cast<long long>(after.size());
  change.lengthAfter = whole ? end : std::max(old, end);
  // What rolling forward overwrites, and what it cuts off when the file gets shorter.
  const long long oldEnd = change.lengthAfter < old ? old : std::min(old, end);
  if (oldEnd > offset) {
    if (oldEnd - offset > static_cast<long long>(kJournalMaxBytes)) {
      unreadable_ = true;
    } else {
      change.before.resize(static_cast<std::size_t>(oldEnd - offset));
      if (!ReadBytes(file, offset, change.before)) unreadable_ = true;
    }
  }
  change.after = std::move(after);
  changes_.push_back(std::move(change));
}

void Posting::storeBranch(const BranchRecord& record) {
  branch_ = record;
  add(DataFile::kBranch, 0, BytesOf(record), true);
}

void Posting::storeStock(const StockRecord& record) {
  stock_ = record;
  add(DataFile::kStock, 0, BytesOf(record), true);
}

void Posting::appendLoan(const LoanRecord& record) {
  LoanRecord appended = record;
  std::memcpy(appended.lineEnd, "\r\n", 2);
  long long length = -1;
  if (!LengthOf(DataFile::kLoan, length)) unreadable_ = true;
  const long long whole = std::max(length, 0LL) / kLoanRecord * kLoanRecord;
  add(DataFile::kLoan, whole, BytesOf(appended), false);
}

void Posting::rewriteLoan(long long offset, const LoanRecord& record) {
  add(DataFile::kLoan, offset, BytesOf(record), false);
}

void Posting::storeSlot(std::size_t index, const AccountRecord& record) {
  add(DataFile::kAccount, static_cast<long long>(index * sizeof(AccountRecord)), BytesOf(record),
      false);
}

LogStamp Posting::appendLog(std::string_view message) {
  LogStamp stamp;
  std::string line = ComposeLogLine(message, stamp);
  long long length = -1;
  if (!LengthOf(DataFile::kLog, length)) unreadable_ = true;
  add(DataFile::kLog, std::max(length, 0LL), std::move(line), false);
  return stamp;
}

bool Posting::commit() {
  if (!ready_ || unreadable_) return false;
  if (changes_.empty()) return true;
  const std::string journal = EncodeJournal(changes_);
  std::size_t touched = 0;
  bool failed = false;
  switch (WriteJournalFile(journal)) {
    case JournalWrite::kNotWritten:
      return false;
    case JournalWrite::kInPlace:  // it may yet reach the disk: it must never be rolled forward
      failed = true;
      break;
    case JournalWrite::kDurable:
      break;
  }
  bool namesChanged = false;
  for (std::size_t i = 0; i < changes_.size() && !failed; ++i) {
    const ChangeResult result = MakeChange(changes_[i], namesChanged);
    if (result != ChangeResult::kMade) {
      failed = true;
      touched = result == ChangeResult::kUntouched ? i : i + 1;
    }
  }
  if (!failed && namesChanged && !file_io::SyncDirectory(DataDirectoryPath())) {
    failed = true;
    touched = changes_.size();
  }
  if (failed) {
    // Marked first, so that whatever happens next the posting is never finished later; the
    // mark is written into bytes the journal already has, so a full disk does not stop it.
    const auto count = static_cast<std::uint32_t>(touched);
    const bool marked = MarkJournalFile(journal, count);
    bool takenBack = true;
    namesChanged = false;
    for (std::size_t i = touched; i-- > 0;) {
      takenBack = TakeBackChange(changes_[i], namesChanged) && takenBack;
    }
    if (namesChanged) takenBack = file_io::SyncDirectory(DataDirectoryPath()) && takenBack;
    const bool removed = takenBack && RemoveJournalFile();
    // A journal left without its mark would be finished by the next posting of this run, and
    // the user, told that this one failed, would post it again: the next posting marks it
    // first. (A new start cannot know; it finishes the posting, and the files agree.)
    if (!removed && !marked) Unmarked() = UnmarkedFailure{journal, count};
    return false;
  }
  // Every change is on disk. A journal that cannot be removed does no harm: finishing it
  // again writes the same bytes, and the next posting replaces it.
  RemoveJournalFile();
  if (branch_) AdoptBranch(*branch_);
  if (stock_) AdoptStock(*stock_);
  return true;
}

namespace reset_hooks {

void ResetPostingState() {
  Unmarked().reset();
}

}  // namespace reset_hooks
}  // namespace credora
