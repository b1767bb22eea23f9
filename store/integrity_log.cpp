// The event log: every line whole and ending in its date and time, and a line for every loan
// and for every loan's last payment.
#include <unordered_map>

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

// The key a loan line and a payment line begin with: their first two fields.
std::string FirstTwoFields(const std::string& head) {
  const std::size_t first = head.find(',');
  if (first == std::string::npos) return {};
  const std::size_t second = head.find(',', first + 1);
  return second == std::string::npos ? std::string() : head.substr(0, second);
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
  LineReader(std::unordered_map<std::string, bool>& wanted, FindingList& findings)
      : wanted_(wanted), findings_(findings) {}

  void feed(const unsigned char* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      const char c = static_cast<char>(bytes[i]);
      if (pendingCr_) {
        pendingCr_ = false;
        if (c == '\n') {
          endLine();
          continue;
        }
        line_.loneBreak = true;
        keep('\r');
      }
      if (c == '\r') {
        pendingCr_ = true;
        continue;
      }
      if (c == '\n') line_.loneBreak = true;
      if (c == '\0') line_.zeroByte = true;
      keep(c);
    }
  }

  // At the end of the file: a line without its CR LF was cut off while being written.
  void finish() {
    if (pendingCr_) keep('\r');
    if (line_.length == 0 && !pendingCr_) return;
    findings_.add(IntegrityKind::kLogTornLine,
                  "LOGFLE.dat: the last line (line " + std::to_string(line_.number) + ", " +
                      Counted(line_.length, "byte", "bytes") + ") has no CR LF at its end: " +
                      Shown(line_.head) + "; it was cut off while it was being written.");
  }

 private:
  void keep(char c) {
    ++line_.length;
    if (line_.head.size() < kEdge) line_.head += c;
    line_.tail += c;
    if (line_.tail.size() >= 2 * kEdge) line_.tail.erase(0, kEdge);
  }

  void endLine() {
    const std::string fault = LineFault(line_);
    if (!fault.empty()) {
      findings_.add(IntegrityKind::kLogLineMalformed, "LOGFLE.dat line " +
                                                          std::to_string(line_.number) + " " +
                                                          fault + ": " + Shown(line_.head) + ".");
    }
    if (const auto key = wanted_.find(FirstTwoFields(line_.head)); key != wanted_.end()) {
      key->second = true;
    }
    const std::size_t next = line_.number + 1;
    line_ = Line{};
    line_.number = next;
  }

  std::unordered_map<std::string, bool>& wanted_;
  FindingList& findings_;
  Line line_;
  bool pendingCr_ = false;
};

std::string LoanKey(const LoanFacts& loan) {
  return loan.account + "," + loan.invoice;
}

std::string PaymentKey(const LoanFacts& loan) {
  return loan.lastReceipt + "," + loan.account;
}

}  // namespace

void CheckLogFile(const std::string& folder, Snapshot& snapshot, FindingList& findings) {
  // The lines that the loans and their last payments must have left.
  std::unordered_map<std::string, bool> wanted;
  for (const LoanFacts& loan : snapshot.loans) {
    if (!loan.accountValid) continue;
    if (loan.invoiceValid) wanted.emplace(LoanKey(loan), false);
    if (loan.receiptValid) wanted.emplace(PaymentKey(loan), false);
  }

  ReadOnlyFile file(folder, kLogFile, findings);
  LineReader reader(wanted, findings);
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
  for (const LoanFacts& loan : snapshot.loans) {
    if (!loan.accountValid) continue;
    if (loan.invoiceValid && !wanted.at(LoanKey(loan))) {
      findings.add(IntegrityKind::kLoanNotLogged,
                   "LOGFLE.dat has no line for the loan in " +
                       LoanPlace(loan.record, loan.invoice, loan.account) + ".");
    }
    if (loan.receiptValid && !wanted.at(PaymentKey(loan))) {
      findings.add(IntegrityKind::kPaymentNotLogged,
                   "LOGFLE.dat has no line for receipt " + loan.lastReceipt +
                       ", the last payment on " +
                       LoanPlace(loan.record, loan.invoice, loan.account) + ".");
    }
  }
}

}  // namespace credora::integrity
