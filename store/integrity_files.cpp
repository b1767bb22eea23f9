// The data files read one by one: their shapes, and the facts of their records for the checks
// across the files.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "convert/text.h"
#include "store/data_dir.h"
#include "store/integrity_parts.h"

namespace credora::integrity {
namespace {

constexpr std::size_t kSlot = sizeof(AccountRecord);
constexpr std::size_t kLoan = sizeof(LoanRecord);
constexpr std::uint64_t kLargestAccountFile = 4ull << 30;  // the program refuses 4 GiB and more
// Pieces of 128 KiB: few system calls, little memory, whatever the size of the file.
constexpr std::size_t kSlotsPerPiece = 256;
constexpr std::size_t kLoansPerPiece = 1024;

// A record stored whole in its own file: read over the zero record, the size compared.
template <typename Record>
void ReadWholeRecord(const std::string& folder, const char* name, IntegrityKind sizeKind,
                     const char* what, Record& record, std::size_t& bytes, FileInfo& info,
                     FindingList& findings) {
  ReadOnlyFile file(folder, name, findings);
  file.walk(sizeof record, [&](const unsigned char* content, std::size_t size) {
    std::memcpy(&record, content, size);
    bytes = size;
    return false;
  });
  info = file.info();
  if (!info.present()) return;
  if (info.size != sizeof record) {
    findings.add(sizeKind,
                 std::string(name) + " is " + Counted(info.size, "byte", "bytes") +
                     " long instead of " + std::to_string(sizeof record) + "; " +
                     (info.size < sizeof record
                          ? std::string("the ") + what + " is incomplete."
                          : "only the first " + std::to_string(sizeof record) + " are read."));
  }
}

// Offset of the first byte that is not zero, or `size`.
std::size_t FirstNonZero(const unsigned char* bytes, std::size_t size) {
  std::size_t at = 0;
  while (at < size && bytes[at] == 0) ++at;
  return at;
}

}  // namespace

void CheckJournal(const std::string& folder, FindingList& findings) {
  struct stat info {};
  if (::lstat(PathIn(folder, kJournalFile).c_str(), &info) != 0) {
    if (errno != ENOENT) {
      findings.add(
          IntegrityKind::kFileUnreadable,
          std::string(kJournalFile) + " cannot be reached (" + std::strerror(errno) + ").");
    }
    return;
  }
  findings.add(IntegrityKind::kJournalPresent,
               std::string(kJournalFile) + " is present (" +
                   Counted(static_cast<std::uint64_t>(info.st_size), "byte", "bytes") +
                   "): a posting was interrupted; it will be completed or undone at the next "
                   "start, and the findings below may be what it left half done.");
}

void ReadBranchFile(const std::string& folder, Snapshot& snapshot, FindingList& findings) {
  ReadWholeRecord(folder, kBranchFile, IntegrityKind::kBranchSize, "branch record", snapshot.branch,
                  snapshot.branchBytes, snapshot.branchFile, findings);
  if (snapshot.branchFile.present()) {
    CheckBranchFields(snapshot.branch, snapshot.branchBytes, findings);
  }
}

void ReadStockFile(const std::string& folder, Snapshot& snapshot, FindingList& findings) {
  ReadWholeRecord(folder, kStockFile, IntegrityKind::kStockSize, "stock record", snapshot.stock,
                  snapshot.stockBytes, snapshot.stockFile, findings);
  if (snapshot.stockFile.present()) {
    CheckStockFields(snapshot.stock, snapshot.stockBytes, findings);
  }
}

void ReadAccountFile(const std::string& folder, Snapshot& snapshot, FindingList& findings) {
  ReadOnlyFile file(folder, kAccountFile, findings);
  if (file.info().present() && file.info().size >= kLargestAccountFile) {
    findings.add(IntegrityKind::kAccountTooLarge,
                 std::string(kAccountFile) + " is " + std::to_string(file.info().size) +
                     " bytes long: 4 GiB or more, which the program refuses to open.");
  }
  std::size_t slot = 0;
  std::size_t firstFree = 0;
  bool inRun = true;
  // A partial last slot is read as the program's growth leaves it: padded with zeros.
  const auto visitSlot = [&](const unsigned char* bytes, std::size_t size) {
    AccountRecord record{};
    std::memcpy(&record, bytes, size);
    if (IsUsed(record)) {
      if (inRun) {
        snapshot.clients.push_back(CheckClientFields(record, slot, findings));
      } else {
        findings.add(IntegrityKind::kAccountAfterFree,
                     ClientPlace(slot, FieldText(record.accountNumber)) +
                         " stands after the free slot " + std::to_string(firstFree + 1) +
                         "; the program stops at the first free slot and never sees it.");
      }
      return;
    }
    if (inRun) {
      inRun = false;
      firstFree = slot;
    }
    const std::size_t at = FirstNonZero(bytes, size);
    if (at == size) return;
    const std::string which = size == kSlot ? "slot " + std::to_string(slot + 1)
                                            : "the partial last slot " + std::to_string(slot + 1);
    findings.add(IntegrityKind::kAccountFreeNotZero,
                 std::string(kAccountFile) + " " + which +
                     " holds no client but is not blank (byte " + std::to_string(at) +
                     " of it is not zero): a search can land on it, and a new client stored "
                     "there takes over what it holds.");
  };
  file.walk(kSlot * kSlotsPerPiece, [&](const unsigned char* bytes, std::size_t size) {
    for (std::size_t offset = 0; offset < size; offset += kSlot, ++slot) {
      visitSlot(bytes + offset, size - offset < kSlot ? size - offset : kSlot);
    }
    return true;
  });
  snapshot.accountFile = file.info();
}

void ReadLoanFile(const std::string& folder, Snapshot& snapshot, FindingList& findings) {
  ReadOnlyFile file(folder, kLoanFile, findings);
  std::size_t record = 0;
  file.walk(kLoan * kLoansPerPiece, [&](const unsigned char* bytes, std::size_t size) {
    for (std::size_t offset = 0; offset + kLoan <= size; offset += kLoan, ++record) {
      LoanRecord loan;
      std::memcpy(&loan, bytes + offset, kLoan);
      snapshot.loans.push_back(CheckLoanFields(loan, record, findings));
    }
    return true;
  });
  snapshot.loanFile = file.info();
  const std::uint64_t tail = snapshot.loanFile.size % kLoan;
  if (snapshot.loanFile.present() && tail != 0) {
    findings.add(IntegrityKind::kLoanTornTail,
                 std::string(kLoanFile) + " ends with " + Counted(tail, "byte", "bytes") +
                     " of an unfinished loan record after its " +
                     Counted(snapshot.loanFile.size / kLoan, "whole record", "whole records") +
                     ": a loan was cut off while it was being written.");
  }
}

}  // namespace credora::integrity
