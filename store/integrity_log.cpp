// The event log: every line whole and ending in its date and time, and a line for every loan
// and for every loan's last payment.
#include <algorithm>
#include <optional>
#include <vector>

#include "store/data_dir.h"
#include "store/integrity_parts.h"

namespace credora::integrity {
namespace {

// A line can be of any length; its first and last bytes are what is looked at.
constexpr std::size_t kEdge = 64;
constexpr std::size_t kPiece = 64 * 1024;

// What is kept of one line while it is read.
struct Line {
  std::size_t number = 1;  // from 1
  std::size_t length = 0;  // without the CR LF
  std::string head;        // the first kEdge bytes
  std::string tail;        // at least the last kEdge bytes (all of a short line)
  bool zeroByte = false;
  bool loneBreak = false;  // a CR or LF that is not part of a CR LF
};

// The key a loan line and a payment line begin with: their first two fields, when both are
// numbers; else none.
std::optional<std::uint64_t> LineKey(const std::string& head) {
  const std::size_t first = head.find(',');
  if (first == std::string::npos) return std::nullopt;
  const std::size_t second = head.find(',', first + 1);
  if (second == std::string::npos) return std::nullopt;
  const std::string_view fields(head);
  return PairCode(fields.substr(0, first), fields.substr(first + 1, second - first - 1));
}

// Why a whole line is not of the form "message,ddMMyyyy,time", or "" when it is.
std::string LineFault(const Line& line) {
  if (line.zeroByte) return "holds a zero byte";
  if (line.loneBreak) return "holds a CR or an LF that is not part of a line end";
  const std::string& tail = line.tail;
  const std::size_t timeComma = tail.rfind(',');
  const std::size_t dateComma = timeComma == std::string::npos || timeComma == 0
                                    ? std::string::npos
                                    : tail.rfind(',', timeComma - 1);
  const bool wholeLine = line.length == tail.size();
  const bool shaped =
      dateComma != std::string::npos && timeComma + 1 < tail.size() &&
      IsDate(std::string_view(tail).substr(dateComma + 1, timeComma - dateComma - 1), false) &&
      (dateComma > 0 || !wholeLine);
  return shaped ? std::string() : "does not have the form message,ddMMyyyy,time";
}

class LineReader {
 public:
  explicit LineReader(FindingList& findings) : findings_(findings) {}

  // The keys of the whole lines, sorted.
  std::vector<std::uint64_t> sortedKeys() {
    std::sort(keys_.begin(), keys_.end());
    return std::move(keys_);
  }

  void feed(const unsigned char* bytes, std::size_t size) {
    const char* text = reinterpret_cast<const char*>(bytes);
    for (std::size_t i = 0; i < size;) {
      if (pendingCr_) {
        pendingCr_ = false;
        if (text[i] == '\n') {
          endLine();
          ++i;
          continue;
        }
        line_.loneBreak = true;
        keep(std::string_view("\r"));
      }
      // The ordinary bytes up to the next CR, LF or zero byte go in at once.
      std::size_t end = i;
      while (end < size && text[end] != '\r' && text[end] != '\n' && text[end] != '\0') ++end;
      keep(std::string_view(text + i, end - i));
      if (end == size) return;
      const char c = text[end];
      i = end + 1;
      if (c == '\r') {
        pendingCr_ = true;
        continue;
      }
      if (c == '\n') line_.loneBreak = true;
      if (c == '\0') line_.zeroByte = true;
      keep(std::string_view(&c, 1));
    }
  }

  // At the end of the file: a line without its CR LF was cut off while being written.
  void finish() {
    if (pendingCr_) keep(std::string_view("\r"));
    if (line_.length == 0 && !pendingCr_) return;
    findings_.add(IntegrityKind::kLogTornLine,
                  "LOGFLE.dat: the last line (line " + std::to_string(line_.number) + ", " +
                      Counted(line_.length, "byte", "bytes") + ") has no CR LF at its end: " +
                      Shown(line_.head) + "; it was cut off while it was being written.");
  }

 private:
  void keep(std::string_view bytes) {
    line_.length += bytes.size();
    if (line_.head.size() < kEdge) line_.head.append(bytes.substr(0, kEdge - line_.head.size()));
    if (bytes.size() >= kEdge) {
      line_.tail.assign(bytes.substr(bytes.size() - kEdge));
    } else {
      line_.tail.append(bytes);
      if (line_.tail.size() >= 2 * kEdge) line_.tail.erase(0, line_.tail.size() - kEdge);
    }
  }

  void endLine() {
    const std::string fault = LineFault(line_);
    if (!fault.empty()) {
      findings_.add(IntegrityKind::kLogLineMalformed, "LOGFLE.dat line " +
                                                          std::to_string(line_.number) + " " +
                                                          fault + ": " + Shown(line_.head) + ".");
    }
    if (const auto key = LineKey(line_.head)) keys_.push_back(*key);
    // Cleared, not made anew: the kept bytes of the next line reuse the memory.
    ++line_.number;
    line_.length = 0;
    line_.head.clear();
    line_.tail.clear();
    line_.zeroByte = false;
    line_.loneBreak = false;
  }

  FindingList& findings_;
  std::vector<std::uint64_t> keys_;
  Line line_;
  bool pendingCr_ = false;
};

}  // namespace

void CheckLogFile(const std::string& folder, Snapshot& snapshot, FindingList& findings) {
  ReadOnlyFile file(folder, kLogFile, findings);
  LineReader reader(findings);
  file.walk(kPiece, [&](const unsigned char* bytes, std::size_t size) {
    reader.feed(bytes, size);
    return true;
  });
  snapshot.logFile = file.info();
  if (snapshot.logFile.present()) reader.finish();

  if (snapshot.logFile.missing() && !snapshot.loans.empty()) {
    findings.add(IntegrityKind::kFileMissing, "LOGFLE.dat is missing although TRNSFL.dat holds " +
                                                  Counted(snapshot.loans.size(), "loan", "loans") +
                                                  "; none of them is in the event log.");
  }
  if (!snapshot.logFile.present()) return;
  // Every loan left "account,invoice,..." and every payment "receipt,account,...".
  const std::vector<std::uint64_t> keys = reader.sortedKeys();
  const auto logged = [&](std::string_view first, std::string_view second) {
    const auto key = PairCode(first, second);
    return key && std::binary_search(keys.begin(), keys.end(), *key);
  };
  for (const LoanFacts& loan : snapshot.loans) {
    if (!loan.accountValid) continue;
    if (loan.invoiceValid && !logged(loan.account, loan.invoice)) {
      findings.add(IntegrityKind::kLoanNotLogged,
                   "LOGFLE.dat has no line for the loan in " +
                       LoanPlace(loan.record, loan.invoice, loan.account) + ".");
    }
    if (loan.receiptValid && !logged(loan.lastReceipt, loan.account)) {
      findings.add(IntegrityKind::kPaymentNotLogged,
                   "LOGFLE.dat has no line for receipt " + loan.lastReceipt +
                       ", the last payment on " +
                       LoanPlace(loan.record, loan.invoice, loan.account) + ".");
    }
  }
}

}  // namespace credora::integrity
