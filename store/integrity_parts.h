// The parts of the integrity check, one source file per family of checks; internal to store/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/amount.h"
#include "store/integrity_check.h"
#include "store/records.h"

namespace credora::integrity {

// ---- Findings and their wording (integrity_findings.cpp) ----

class FindingList {
 public:
  void add(IntegrityKind kind, std::string text);
  // The findings, with one line per kind that had more than the listed ones.
  std::vector<IntegrityFinding> finish();

 private:
  std::vector<IntegrityFinding> listed_;
  std::map<IntegrityKind, std::size_t> seen_;
};

// A text from a file in double quotes, cut to 40 characters, bytes that are not printable
// shown as \xNN: a finding stays one readable line whatever the file holds.
std::string Shown(std::string_view text);
// A number or name from a file as it stands when it is plain letters and digits, else Shown.
std::string Named(std::string_view text);
// An amount as the documents show it, without their leading blank; or what is wrong with it.
std::string AmountText(const AmountBytes& amount);
// "1 loan", "4 loans".
std::string Counted(std::size_t count, const char* one, const char* many);
// "records 3, 8 and 9": at most five numbers (counted from 1), then how many more.
std::string NumberList(const char* noun, const std::vector<std::size_t>& indexes);

// ---- Reading without changing anything (integrity_read.cpp) ----

struct FileInfo {
  enum class State { kMissing, kPresent, kUnreadable };
  State state = State::kMissing;
  std::uint64_t size = 0;
  bool present() const { return state == State::kPresent; }
  bool missing() const { return state == State::kMissing; }
};

// The folder, or why it cannot be checked.
std::optional<std::string> FolderProblem(const std::string& folder);
std::string PathIn(const std::string& folder, const char* name);

// One data file opened for reading only. A file that is there but cannot be opened or read
// to its end is reported (kFileUnreadable) and counts as unreadable.
class ReadOnlyFile {
 public:
  ReadOnlyFile(const std::string& folder, const char* name, FindingList& findings);
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  const FileInfo& info() const { return info_; }
  // Hands the content from the start in pieces of at most `piece` bytes (a multiple of the
  // record size the caller walks), never past the size the file had when opened. A read error
  // is reported and ends the walk, and the file then counts as unreadable. `visit` returns
  // false to stop.
  template <typename Visit>
  void walk(std::size_t piece, Visit&& visit) {
    std::vector<unsigned char> buffer(piece);
    std::uint64_t offset = 0;
    while (offset < info_.size) {
      const std::size_t got = readAt(buffer.data(), piece, offset);
      if (got == 0) return;
      if (!visit(buffer.data(), got)) return;
      offset += got;
    }
  }

 private:
  // Up to `size` bytes at `offset`, fewer only at the end; 0 after a reported read error.
  std::size_t readAt(unsigned char* buffer, std::size_t size, std::uint64_t offset);

  const char* name_;
  FindingList& findings_;
  FileInfo info_;
  int fd_ = -1;
};

// ---- What the cross-file checks need of the records ----

struct ClientFacts {
  std::size_t slot;     // from 0
  std::string account;  // the text as stored, up to its terminator
  bool accountValid;    // digit text of 1 to 9 digits
  std::uint8_t activeLoan;
};

struct LoanFacts {
  std::size_t record;  // from 0
  std::string account;
  std::string invoice;
  std::string lastReceipt;
  bool accountValid;
  bool invoiceValid;
  bool receiptValid;  // digit text of 1 to 9 digits (an empty receipt is not a number)
  std::uint32_t invoiceNumber;
  std::uint32_t receiptNumber;
  bool settled;  // the balance is exactly zero
  AmountBytes balance;
};

struct Snapshot {
  FileInfo branchFile, stockFile, accountFile, loanFile, logFile;
  BranchRecord branch{};
  std::size_t branchBytes = 0;  // how much of the record the file holds
  StockRecord stock{};
  std::size_t stockBytes = 0;
  std::vector<ClientFacts> clients;  // the used run the program sees
  std::vector<LoanFacts> loans;      // every whole record

  // Whether the record file holds the whole field at `offset`.
  static bool holds(std::size_t bytes, std::size_t offset, std::size_t width) {
    return offset + width <= bytes;
  }
};

// How a record names itself in the findings.
std::string ClientPlace(std::size_t slot, std::string_view account);
std::string LoanPlace(std::size_t record, std::string_view invoice, std::string_view account);

// ---- Field checks (integrity_fields.cpp) ----

bool IsDigitText(std::string_view text, std::size_t minDigits, std::size_t maxDigits);
// Two texts of 1 to 9 digits each as one number that tells every such pair apart (leading
// zeros count), for sorting and looking up; none when either is not such a text.
std::optional<std::uint64_t> PairCode(std::string_view first, std::string_view second);
// Eight digits of a real date: "yyyyMMdd" when `yearFirst`, else "ddMMyyyy".
bool IsDate(std::string_view text, bool yearFirst);
enum class AmountShape { kNumber, kNotANumber, kInfinite, kNotValid };
AmountShape ShapeOf(const AmountBytes& amount);

void CheckBranchFields(const BranchRecord& branch, std::size_t bytes, FindingList& findings);
void CheckStockFields(const StockRecord& stock, std::size_t bytes, FindingList& findings);
// The checks of one used client slot that need no other record; its facts.
ClientFacts CheckClientFields(const AccountRecord& client, std::size_t slot, FindingList& findings);
// The same for one whole loan record.
LoanFacts CheckLoanFields(const LoanRecord& loan, std::size_t record, FindingList& findings);

// ---- The files read one by one (integrity_files.cpp) ----

void CheckJournal(const std::string& folder, FindingList& findings);
void ReadBranchFile(const std::string& folder, Snapshot& snapshot, FindingList& findings);
void ReadStockFile(const std::string& folder, Snapshot& snapshot, FindingList& findings);
void ReadAccountFile(const std::string& folder, Snapshot& snapshot, FindingList& findings);
void ReadLoanFile(const std::string& folder, Snapshot& snapshot, FindingList& findings);

// ---- Across the files (integrity_cross.cpp) ----

void CheckRequiredFiles(const Snapshot& snapshot, FindingList& findings);
void CheckCounters(const Snapshot& snapshot, FindingList& findings);
void CheckUniqueNumbers(const Snapshot& snapshot, FindingList& findings);
void CheckLoanClients(const Snapshot& snapshot, FindingList& findings);
void CheckActiveLoans(const Snapshot& snapshot, FindingList& findings);
void CheckShift(const Snapshot& snapshot, FindingList& findings);

// ---- The event log (integrity_log.cpp): its lines, and the lines of the loans ----

void CheckLogFile(const std::string& folder, Snapshot& snapshot, FindingList& findings);

}  // namespace credora::integrity
