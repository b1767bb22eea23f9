// The integrity check of a data folder: what the five data files must agree on, read without
// changing, creating or locking out anything.
//
// The check only reads: every file is opened read-only, never created, never mapped, never
// grown, and never read past its end. Records, slots and lines are counted from 1 in the
// findings. A fresh installation (an empty folder) is clean.
//
// Deliberately not checked, because these files do not determine it:
// - Stock against the postings of the shift: a payment's amount is stored nowhere (a loan
//   record keeps only the state after its latest payment), stock bookings survive only as the
//   text typed into the log, and a shift's beginning is a log line holding nothing but a name.
// - The shift's three counts against the loans, payments and new clients of the shift: loan
//   records carry a start date but no time and no shift, earlier payments leave no record, new
//   clients write no log line, a loan line and a payment line have the same shape, and the
//   counts wrap at 256. Only "no shift, no counts" is certain.
// - Numbers below the next account number: the branch number may have been changed since
//   older clients were numbered, so only the very next number is compared.
// - A loan's amounts against the loan arithmetic (payments are rounded and their history is
//   not kept), the client details the account dialog checks, dates against today.
// - The content of JOURNL.dat: its presence is reported, the start of the program deals
//   with it.
// - Log lines that belong to no loan, and repeated lines.
// - Temporary files a cut-off write of BRANCH.dat or STOCKF.dat left beside them: the next
//   write of the record removes them, and the record itself is whole either way.
#pragma once

#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace credora {

enum class IntegrityKind {
  // The folder and its files.
  kFolderUnreadable,  // the folder is missing, no folder or unreadable: nothing was checked
  kFileUnreadable,    // a data file is no regular file, or cannot be read to its end
  kFileMissing,       // no BRANCH.dat or STOCKF.dat beside clients or loans; no ACCFLE.dat or
                      // LOGFLE.dat beside loans
  kJournalPresent,    // JOURNL.dat exists: a posting was cut off (finished or undone at start)
  // Shapes.
  kBranchSize,          // BRANCH.dat is not exactly 300 bytes
  kStockSize,           // STOCKF.dat is not exactly 32 bytes
  kLoanTornTail,        // TRNSFL.dat ends in part of a record (length not a multiple of 128)
  kLoanLineEnd,         // a loan record does not end in CR LF
  kLogTornLine,         // the last line of LOGFLE.dat has no CR LF
  kLogLineMalformed,    // a log line holds a zero byte or a lone CR or LF, or does not end in
                        // ",ddMMyyyy,time"
  kAccountTooLarge,     // ACCFLE.dat is 4 GiB or more, which the program refuses to open
  kAccountLineEnd,      // a used client slot does not end in CR LF
  kAccountAfterFree,    // a client stands after the first free slot: the program never sees it
  kAccountFreeNotZero,  // a free slot (or the partial last slot) holds a byte other than zero
  // Fields.
  kTextUnterminated,   // a text has no zero byte inside its field
  kNotDigits,          // a counter (1 to 9 digits), the branch number (1 to 3), an account or
                       // invoice number (1 to 9) or a receipt number (0 to 9) is not digit text
  kBadDate,            // a loan's start or end date is not a "yyyyMMdd" date, or its due date
                       // not a "ddMMyyyy" date on the 28th
  kAmountInvalid,      // an amount is not a number, infinite, or no valid extended value
  kLoanValues,         // a loan lends nothing, has a negative balance, installment or months
                       // left, or still owes with no month left
  kSettledNotCleared,  // a settled loan (balance exactly 0) keeps an installment or months left
  // Counters against the records they number.
  kInvoiceCounterBehind,  // the invoice counter is not above every invoice number
  kReceiptCounterBehind,  // the receipt counter is below a loan's last receipt number
  kAccountCounterTaken,   // the next account number is already a client's
  // Uniqueness and references.
  kDuplicateAccount,            // two used client slots have the same account number
  kDuplicateInvoiceOneClient,   // one client has two loans with the same invoice number
  kDuplicateInvoiceTwoClients,  // loans of different clients have the same invoice number
  kLoanUnknownAccount,          // a loan's account number belongs to no used client slot
  // Active-loan flags: a client is marked exactly when its latest loan still owes.
  kFlagByte,            // an active-loan or shift-in-progress byte is neither 0 nor 1
  kFlagButNoLoan,       // a client marked as owing has no loan
  kFlagButSettled,      // a client marked as owing whose latest loan is settled
  kDebtWithoutFlag,     // a client not marked as owing whose latest loan still owes
  kUnsettledNotLatest,  // a loan that still owes is not its client's latest: no payment reaches it
  // Shift.
  kShiftCountsWithoutShift,  // no shift in progress, yet the stock still counts a shift's events
  // Event log.
  kLoanNotLogged,     // no line "account,invoice,..." for a loan
  kPaymentNotLogged,  // no line "receipt,account,..." for a loan's last receipt
};

// A short name of the kind, in plain words.
const char* DescribeIntegrityKind(IntegrityKind kind);

struct IntegrityFinding {
  IntegrityKind kind;
  std::string text;  // one line in plain words: the file, the record, slot or line, the values
  // 1, or for the line that stands for more findings of one kind than are listed one by one,
  // how many it stands for.
  std::size_t count = 1;
};

// Every problem found in `folder` ("" is the working directory), in file order, the journal
// first. At most 20 findings of one kind are listed; the rest are counted in one more line.
// Takes no data lock (see RunIntegrityCheck) and leaves the data directory setting alone.
std::vector<IntegrityFinding> CheckIntegrity(const std::string& folder);

// How many problems the findings stand for.
std::size_t CountProblems(const std::vector<IntegrityFinding>& findings);

// Exit values of RunIntegrityCheck.
inline constexpr int kIntegrityClean = 0;
inline constexpr int kIntegrityProblems = 1;
inline constexpr int kIntegrityNotChecked = 2;  // no such folder, unreadable, or kept locked

// The check as a command line runs it, without any display: holds the folder's data lock so
// that no posting of another process is read halfway (if another process holds it, says so
// and waits up to `lockPatience`), prints each finding on its own line and then one summary line
// ("No problems found in <folder>." or "<n> problem(s) found in <folder>."). It finishes or
// undoes nothing: an interrupted posting is reported, and the next start deals with it. A
// process must not call it while it holds the data lock itself.
int RunIntegrityCheck(const std::string& folder, std::ostream& out,
                      std::chrono::milliseconds lockPatience = std::chrono::seconds(10));

}  // namespace credora
