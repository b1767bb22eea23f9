#include "store/recovery.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "store/data_dir.h"
#include "store/data_lock.h"
#include "store/file_change.h"
#include "store/file_io.h"
#include "store/journal.h"
#include "store/records.h"

namespace credora {
namespace {

constexpr long long kLoanRecord = sizeof(LoanRecord);
constexpr std::size_t kTailChunk = 4096;

// Finishes the posting of the journal: forward, or back when marked. False when a change
// could not be made; the journal then stays for the next run.
bool Finish(const Journal& journal) {
  bool namesChanged = false;
  if (journal.rollBack) {
    for (std::uint32_t i = *journal.rollBack; i-- > 0;) {
      if (!TakeBackChange(journal.changes[i], namesChanged)) return false;
    }
  } else {
    for (const FileChange& change : journal.changes) {
      if (MakeChange(change, namesChanged) != ChangeResult::kMade) return false;
    }
  }
  // Created and removed names must be on disk before the journal that would redo them goes.
  return !namesChanged || file_io::SyncDirectory(DataDirectoryPath());
}

// Missing files, files of whole records and entries that are no files have nothing to repair.
enum class Tail { kWhole, kCut, kFailed };

// The loan file cut back to its whole records.
Tail CutLoanTail() {
  const std::string path = DataPath(kLoanFile);
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errno == ENOENT ? Tail::kWhole : Tail::kFailed;
  if (!S_ISREG(info.st_mode)) return Tail::kWhole;  // no records of ours to repair
  const auto size = static_cast<long long>(info.st_size);
  if (size % kLoanRecord == 0) return Tail::kWhole;
  file_io::File file(path, O_WRONLY);
  const bool cut =
      file.isOpen() && file.truncate(size - size % kLoanRecord) && file.dataSync() && file.close();
  return cut ? Tail::kCut : Tail::kFailed;
}

// Where the log's last complete line ends: just after its last "\r\n", or 0 without one. The
// file is read backwards in chunks, so a long log costs one small read in the usual case.
long long EndOfLastLine(int fd, long long size) {
  std::string chunk;
  long long end = size;
  while (end > 0) {
    const long long begin =
        end > static_cast<long long>(kTailChunk) ? end - static_cast<long long>(kTailChunk) : 0;
    // One byte more, so a "\r\n" split between two chunks is seen.
    const long long reach = end < size ? end + 1 : end;
    chunk.resize(static_cast<std::size_t>(reach - begin));
    chunk.resize(file_io::ReadUpToAt(fd, chunk.data(), chunk.size(), begin));
    const std::size_t found = chunk.rfind("\r\n");
    if (found != std::string::npos) return begin + static_cast<long long>(found) + 2;
    if (chunk.size() != static_cast<std::size_t>(reach - begin)) return -1;  // a read error
    end = begin;
  }
  return 0;
}

// The event log cut back to its last complete line.
Tail CutLogTail() {
  const std::string path = DataPath(kLogFile);
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errno == ENOENT ? Tail::kWhole : Tail::kFailed;
  if (!S_ISREG(info.st_mode)) return Tail::kWhole;
  const auto size = static_cast<long long>(info.st_size);
  if (size == 0) return Tail::kWhole;
  const int fd = file_io::OpenRegular(path, O_RDONLY);
  if (fd < 0) return Tail::kFailed;
  char last[2] = {};
  const bool ends = size >= 2 && file_io::ReadUpToAt(fd, last, 2, size - 2) == 2 &&
                    last[0] == '\r' && last[1] == '\n';
  const long long keep = ends ? size : EndOfLastLine(fd, size);
  file_io::CloseQuietly(fd);
  if (keep == size) return Tail::kWhole;
  if (keep < 0) return Tail::kFailed;
  file_io::File file(path, O_WRONLY);
  const bool cut = file.isOpen() && file.truncate(keep) && file.dataSync() && file.close();
  return cut ? Tail::kCut : Tail::kFailed;
}

}  // namespace

RecoveryReport RecoverPostingsLocked() {
  RecoveryReport report;
  std::string bytes;
  switch (ReadJournalFile(bytes)) {
    case JournalRead::kNone:
      break;
    case JournalRead::kUnreadable:
      report.completed = false;
      return report;
    case JournalRead::kRead: {
      const std::optional<Journal> journal = DecodeJournal(bytes);
      if (!journal) {
        report.journal = RecoveryReport::Journal::kDiscarded;
      } else {
        report.journal = journal->rollBack ? RecoveryReport::Journal::kRolledBack
                                           : RecoveryReport::Journal::kRolledForward;
        if (!Finish(*journal)) {
          report.completed = false;
          return report;
        }
      }
      if (!RemoveJournalFile()) {
        report.completed = false;
        return report;
      }
      break;
    }
  }
  if (!RemoveJournalTemporary()) {
    report.completed = false;
    return report;
  }
  const Tail loan = CutLoanTail();
  const Tail log = CutLogTail();
  report.loanTailCut = loan == Tail::kCut;
  report.logTailCut = log == Tail::kCut;
  report.completed = loan != Tail::kFailed && log != Tail::kFailed;
  return report;
}

RecoveryReport RecoverPostings() {
  const std::optional<DataLock> lock = DataLock::acquire(DataLock::Wait::kYes);
  if (!lock) {
    RecoveryReport report;
    report.completed = false;
    return report;
  }
  return RecoverPostingsLocked();
}

}  // namespace credora
