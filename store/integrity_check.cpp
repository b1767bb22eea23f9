#include "store/integrity_check.h"

#include "store/data_lock_wait.h"
#include "store/integrity_parts.h"

namespace credora {
namespace {

struct KindName {
  IntegrityKind kind;
  const char* name;
};

constexpr KindName kKindNames[] = {
    {IntegrityKind::kFolderUnreadable, "a data folder that cannot be read"},
    {IntegrityKind::kFileUnreadable, "data files that cannot be read"},
    {IntegrityKind::kFileMissing, "missing data files"},
    {IntegrityKind::kJournalPresent, "an interrupted posting"},
    {IntegrityKind::kBranchSize, "a branch file of the wrong size"},
    {IntegrityKind::kStockSize, "a stock file of the wrong size"},
    {IntegrityKind::kLoanTornTail, "an unfinished loan record"},
    {IntegrityKind::kLoanLineEnd, "loan records without their line end"},
    {IntegrityKind::kLogTornLine, "an unfinished log line"},
    {IntegrityKind::kLogLineMalformed, "log lines without a date and a time"},
    {IntegrityKind::kAccountTooLarge, "a client file too large to open"},
    {IntegrityKind::kAccountLineEnd, "client slots without their line end"},
    {IntegrityKind::kAccountAfterFree, "clients after a free slot"},
    {IntegrityKind::kAccountFreeNotZero, "free client slots that are not blank"},
    {IntegrityKind::kTextUnterminated, "texts that overrun their fields"},
    {IntegrityKind::kNotDigits, "numbers that are not digits"},
    {IntegrityKind::kBadDate, "loan dates that are not dates"},
    {IntegrityKind::kAmountInvalid, "amounts that are not numbers"},
    {IntegrityKind::kLoanValues, "loans with impossible values"},
    {IntegrityKind::kSettledNotCleared, "settled loans with an installment or months left"},
    {IntegrityKind::kInvoiceCounterBehind, "an invoice counter behind its invoices"},
    {IntegrityKind::kReceiptCounterBehind, "a receipt counter behind its receipts"},
    {IntegrityKind::kAccountCounterTaken, "a next account number already taken"},
    {IntegrityKind::kDuplicateAccount, "account numbers held twice"},
    {IntegrityKind::kDuplicateInvoiceOneClient, "invoice numbers used twice for one client"},
    {IntegrityKind::kDuplicateInvoiceTwoClients, "invoice numbers used for several clients"},
    {IntegrityKind::kLoanUnknownAccount, "loans of unknown accounts"},
    {IntegrityKind::kFlagByte, "marks that are neither 0 nor 1"},
    {IntegrityKind::kFlagButNoLoan, "clients marked as owing without a loan"},
    {IntegrityKind::kFlagButSettled, "clients marked as owing on a settled loan"},
    {IntegrityKind::kDebtWithoutFlag, "clients owing on a loan without the mark"},
    {IntegrityKind::kUnsettledNotLatest, "unsettled loans that are not the client's latest"},
    {IntegrityKind::kShiftCountsWithoutShift, "shift counts outside a shift"},
    {IntegrityKind::kLoanNotLogged, "loans missing from the event log"},
    {IntegrityKind::kPaymentNotLogged, "payments missing from the event log"},
};

std::string FolderOrDot(const std::string& folder) {
  return folder.empty() ? std::string(".") : folder;
}

}  // namespace

const char* DescribeIntegrityKind(IntegrityKind kind) {
  for (const KindName& entry : kKindNames) {
    if (entry.kind == kind) return entry.name;
  }
  return "problems";
}

std::vector<IntegrityFinding> CheckIntegrity(const std::string& folderName) {
  using namespace integrity;
  const std::string folder = FolderOrDot(folderName);
  FindingList findings;
  if (const auto problem = FolderProblem(folder)) {
    findings.add(IntegrityKind::kFolderUnreadable, *problem);
    return findings.finish();
  }
  // The journal first: while a posting is cut off, what follows may be its half.
  CheckJournal(folder, findings);
  Snapshot snapshot;
  ReadBranchFile(folder, snapshot, findings);
  ReadStockFile(folder, snapshot, findings);
  ReadAccountFile(folder, snapshot, findings);
  ReadLoanFile(folder, snapshot, findings);
  CheckRequiredFiles(snapshot, findings);
  CheckCounters(snapshot, findings);
  CheckUniqueNumbers(snapshot, findings);
  CheckLoanClients(snapshot, findings);
  CheckActiveLoans(snapshot, findings);
  CheckShift(snapshot, findings);
  CheckLogFile(folder, snapshot, findings);
  return findings.finish();
}

std::size_t CountProblems(const std::vector<IntegrityFinding>& findings) {
  std::size_t count = 0;
  for (const IntegrityFinding& finding : findings) count += finding.count;
  return count;
}

int RunIntegrityCheck(const std::string& folderName, std::ostream& out,
                      std::chrono::milliseconds lockPatience) {
  const std::string folder = FolderOrDot(folderName);
  if (const auto problem = integrity::FolderProblem(folder)) {
    out << *problem << " Nothing was checked.\n";
    return kIntegrityNotChecked;
  }
  auto lock = DataLock::acquire(folder, DataLock::Wait::kNo);
  if (!lock) {
    // A posting holds the lock for a moment, a backup a little longer; a holder that does not
    // let go is not waited for.
    out << "Another Credora program is working on " << folder
        << "; the check waits until it has finished." << std::endl;
    lock = AcquireDataLockWithin(folder, lockPatience);
  }
  if (!lock) {
    const auto tenths = lockPatience.count() / 100;
    out << "The data folder " << folder << " is still busy after " << tenths / 10;
    if (tenths % 10 != 0) out << '.' << tenths % 10;
    out << " seconds. Nothing was checked.\n";
    return kIntegrityNotChecked;
  }
  const std::vector<IntegrityFinding> findings = CheckIntegrity(folder);
  for (const IntegrityFinding& finding : findings) out << finding.text << '\n';
  const std::size_t problems = CountProblems(findings);
  if (problems == 0) {
    out << "No problems found in " << folder << ".\n";
    return kIntegrityClean;
  }
  out << problems << (problems == 1 ? " problem" : " problems") << " found in " << folder << ".\n";
  return kIntegrityProblems;
}

}  // namespace credora
