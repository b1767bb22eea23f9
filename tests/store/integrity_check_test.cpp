/*
 * Checks CheckIntegrity and the RunIntegrityCheck command against data folders built from records.
 * DataFiles holds a consistent mid-shift set of records, FilesOf turns them into file bytes, and
 * LogOf writes an event log that matches the loans. Each FaultCase changes either the records
 * before serialising or the bytes after, then expects exactly one finding of its kind whose text
 * names given words. Further tests cover log lines that span reading pieces, the cap on findings
 * listed one by one, the command's output and exit codes, waiting for the data lock, and that
 * checking writes nothing.
 */
#include "store/integrity_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "convert/amount.h"
#include "convert/text.h"
#include "store/data_dir.h"
#include "store/data_lock.h"
#include "tests/store/lock_holder.h"
#include "tests/support/data_directory_test.h"
#include "tests/support/file_bytes.h"
#include "tests/support/record_bytes.h"
#include "tests/support/sample_records.h"

namespace credora {
namespace {

using test::Client;
using test::MakeLoan;

constexpr const char* kA = "12000038";  // owes on invoice 16 after one payment; invoice 12 paid
constexpr const char* kB = "12000039";  // the worked loan, invoice 13, settled by three payments
constexpr const char* kC = "12000040";  // owes on invoice 15, nothing paid yet
constexpr const char* kD = "12000037";  // never borrowed

// The records of a branch in the middle of a shift, as the postings leave them: the branch's
// counters stand at 41 (accounts), 17 (invoices) and 96 (receipts).
struct DataFiles {
  // The fault cases step these counters back by one (invoice 17 to 16, receipt 96 to 95, account
  // 41 to 40) to plant a counter that lags behind its postings.
  BranchRecord branch = test::ShiftBranch();
  StockRecord stock = test::ShiftStock(5000, 2, 1, 1);
  // Vector order is slot order: kA is slot 1, kB slot 2, kC slot 3 and kD slot 4, and the expected
  // texts such as "slot 3" rely on it.
  std::vector<AccountRecord> clients = {
      Client(kA, test::kIdA, "MOKOENA", "LERATO", "0119876543", true),
      Client(kB, test::kIdB, "DUBE"),
      Client(kC, test::kIdC, "NKOSI", "SIPHO", "0115550111", true),
      Client(kD, "8501015800083", "ZULU"),
  };
  // These are records 1 to 4 in this order. The sixth field is the last receipt that LogOf reads:
  // invoice 15 has none, so it gets no payment line.
  std::vector<LoanRecord> loans = {
      MakeLoan({kA, "12", "20060101", "20060401", "28042006", "90", 0, 500, 30, 0, 0, 50}),
      MakeLoan({kB, "13", "20061006", "20070115", "28012007", "95", 0, 1000, 30, 0, 0, 100}),
      MakeLoan({kC, "15", "20061006", "20070115", "28112006", "", 3, 1000, 30, 1300, 433, 100}),
      MakeLoan({kA, "16", "20061006", "20070115", "28122006", "96", 2, 1000, 30, 867, 433.5L, 100}),
  };
  // The lines of the postings that left no trace in the loan records.
  std::vector<std::string> otherLines = {
      "BRANCH.dat,01012006,09:00:00",
      "Stock IN 5000 units - FLOAT,01012006,09:05:00",
      "M JONES,06122026,08:00:00",
      "93," + std::string(kB) + ",M JONES,28112006,10:00:00",
      "94," + std::string(kB) + ",M JONES,28122006,10:00:00",
  };
  // These blank account records are appended after the clients by FilesOf; FreeSlotThatIsNotBlank
  // writes into slot 11, which is one of them.
  std::size_t freeSlots = 100;
};

// The files' bytes by name; a name in `folders` or `fifos` is made as that instead.
struct FileSet {
  // Each name maps to its content; write() creates each one as a regular file in the fixture's
  // directory.
  std::map<std::string, std::string> files;
  std::vector<std::string> folders;
  // These names are made with mkfifo, so the check meets a name that exists but is not a regular
  // file.
  std::vector<std::string> fifos;
};

// Each line ends in CR LF. The fixed other lines come first, then for each loan an issue line
// "account,invoice,M JONES,..." and, when the loan holds a last receipt, a payment line
// "receipt,account,M JONES,...".
std::string LogOf(const DataFiles& data) {
  std::string log;
  for (const std::string& line : data.otherLines) log += line + "\r\n";
  for (const LoanRecord& loan : data.loans) {
    const std::string account(FieldText(loan.accountNumber));
    log += account + "," + std::string(FieldText(loan.invoiceNumber)) + ",M JONES," +
           "06102006,10:00:00\r\n";
    // A loan with no payment yet (invoice 15 of kC) gets only its issue line.
    if (FieldText(loan.lastReceipt).empty()) continue;
    log +=
        std::string(FieldText(loan.lastReceipt)) + "," + account + ",M JONES,28112006,11:00:00\r\n";
  }
  return log;
}

// Serialises each record set to its file under the store's file names. The account file is the
// client records followed by freeSlots all-zero records.
FileSet FilesOf(const DataFiles& data) {
  FileSet set;
  set.files[kBranchFile] = test::Bytes(data.branch);
  set.files[kStockFile] = test::Bytes(data.stock);
  set.files[kAccountFile] =
      test::Bytes(data.clients) + std::string(data.freeSlots * sizeof(AccountRecord), '\0');
  set.files[kLoanFile] = test::Bytes(data.loans);
  set.files[kLogFile] = LogOf(data);
  return set;
}

// Finds the line by the CR LF before it, so the log's first line cannot be erased this way. The
// erased span runs from the line's first byte through its own CR LF. A failed ASSERT returns from
// this helper only.
void EraseLineStarting(std::string& log, const std::string& start) {
  const std::size_t at = log.find("\r\n" + start);
  ASSERT_NE(at, std::string::npos) << start;
  log.erase(at + 2, log.find("\r\n", at + 2) - at);
}

// Writes raw bytes into an amount starting at its first byte, so a case can plant a bit pattern
// directly instead of a value.
void StoreBytes(AmountBytes& amount, std::initializer_list<unsigned> bytes) {
  std::size_t i = 0;
  for (const unsigned byte : bytes) amount.bytes[i++] = static_cast<std::uint8_t>(byte);
}

// Formats findings one per indented line for failure messages, or " none" when there are none.
std::string Listed(const std::vector<IntegrityFinding>& findings) {
  std::string text;
  for (const IntegrityFinding& finding : findings) text += "\n  " + finding.text;
  return text.empty() ? " none" : text;
}

class IntegrityCheck : public test::DataDirectoryTest {
 protected:
  IntegrityCheck() : DataDirectoryTest({2026, 12, 6, 14, 5, 9}) {}
  // Lays out a FileSet in the fixture's directory. An ASSERT failure on mkfifo returns from this
  // helper only, so it is recorded while the calling test goes on.
  void write(const FileSet& set) const {
    for (const auto& [name, content] : set.files) writeBytes(name, content);
    for (const std::string& name : set.folders) makeDirectory(name);
    for (const std::string& name : set.fifos) ASSERT_EQ(::mkfifo(path(name).c_str(), 0600), 0);
  }
  // The folder is passed explicitly; ChangesNoByteAndCreatesNoFile confirms that the configured
  // data directory is left as it was.
  std::vector<IntegrityFinding> check() const { return CheckIntegrity(directory); }
};

TEST_F(IntegrityCheck, FilesAsThePostingsLeaveThemHaveNoFinding) {
  // This is the baseline every fault case starts from, so a case's one finding must come from its
  // planted change alone.
  write(FilesOf(DataFiles{}));
  EXPECT_TRUE(check().empty()) << Listed(check());
}

TEST_F(IntegrityCheck, AFreshInstallationAndAStockBookedBeforeSetUpAreClean) {
  // No file has been written yet, so an empty folder must give no finding; a stock file alone must
  // give none either.
  EXPECT_TRUE(check().empty()) << Listed(check());
  writeBytes(kStockFile, test::Bytes(test::StockOf(100)));
  EXPECT_TRUE(check().empty()) << Listed(check());
}

// A case plants its fault at one of two stages: `records` edits the DataFiles before serialising
// and `files` edits the bytes after. Either one may be empty.
struct FaultCase {
  const char* name;
  std::function<void(DataFiles&)> records;  // planted in the records, if any
  std::function<void(FileSet&)> files;      // planted in the bytes, if any
  IntegrityKind kind;                       // the one finding expected
  std::vector<std::string> mentions;        // what its text must name
};

// Finds a client by account number and aborts when it is absent; every caller passes one of the
// four fixed accounts.
AccountRecord& ClientOf(DataFiles& data, const char* account) {
  for (AccountRecord& client : data.clients) {
    if (FieldText(client.accountNumber) == account) return client;
  }
  std::abort();
}

// Each entry changes a single relation so that exactly one finding results; the mentions are
// substrings the finding's text must contain.
const FaultCase kFaults[] = {
    // Counters not stepped after their postings.
    {"InvoiceCounterNotSteppedAfterALoan",
     [](DataFiles& d) { SetFieldText(d.branch.invoiceCounter, "16"); },
     {},
     IntegrityKind::kInvoiceCounterBehind,
     {"BRANCH.dat", "holds 16", "record 4", "invoice 16"}},
    {"ReceiptCounterNotSteppedAfterAPayment",
     [](DataFiles& d) { SetFieldText(d.branch.receiptCounter, "95"); },
     {},
     IntegrityKind::kReceiptCounterBehind,
     {"holds 95", "receipt 96", "record 4"}},
    {"AccountCounterNotSteppedAfterANewClient",
     [](DataFiles& d) { SetFieldText(d.branch.accountCounter, "40"); },
     {},
     IntegrityKind::kAccountCounterTaken,
     {"12000040", "slot 3"}},
    {"CounterThatIsNotDigits",
     [](DataFiles& d) { SetFieldText(d.branch.receiptCounter, "9A"); },
     {},
     IntegrityKind::kNotDigits,
     {"receipt counter", "\"9A\""}},
    // Active-loan marks against the loans.
    {"MarkedAsOwingWithoutALoan",
     [](DataFiles& d) { ClientOf(d, kD).activeLoan = 1; },
     {},
     IntegrityKind::kFlagButNoLoan,
     {"slot 4", kD}},
    {"MarkedAsOwingOnASettledLoan",
     [](DataFiles& d) { ClientOf(d, kB).activeLoan = 1; },
     {},
     IntegrityKind::kFlagButSettled,
     {"slot 2", "invoice 13"}},
    {"OwingWithoutTheMark",
     [](DataFiles& d) { ClientOf(d, kA).activeLoan = 0; },
     {},
     IntegrityKind::kDebtWithoutFlag,
     {"slot 1", "invoice 16", "867.00"}},
    {"MarkThatIsNeitherZeroNorOne",
     [](DataFiles& d) { ClientOf(d, kC).activeLoan = 2; },
     {},
     IntegrityKind::kFlagByte,
     {"slot 3", "holds 2"}},
    {"ShiftMarkThatIsNeitherZeroNorOne",
     [](DataFiles& d) { d.branch.shiftInProgress = 3; },
     {},
     IntegrityKind::kFlagByte,
     {"BRANCH.dat", "holds 3"}},
    {"UnsettledLoanThatIsNotTheLatest",
     [](DataFiles& d) {
       // Record 1 (invoice 12, paid) is given a balance, an installment and one month left, so an
       // unsettled loan of kA sits before its latest loan, invoice 16.
       StoreAmount(d.loans[0].balance, 100);
       StoreAmount(d.loans[0].installment, 100);
       SetMonthsLeft(d.loans[0], 1);
     },
     {},
     IntegrityKind::kUnsettledNotLatest,
     {"record 1", "invoice 12", "100.00", "invoice 16"}},
    {"SettledLoanWithAnInstallmentLeft",
     [](DataFiles& d) { StoreAmount(d.loans[1].installment, 434); },
     {},
     IntegrityKind::kSettledNotCleared,
     {"record 2", "434.00"}},
    {"NegativeBalance",
     [](DataFiles& d) { StoreAmount(d.loans[2].balance, -5); },
     {},
     IntegrityKind::kLoanValues,
     {"record 3", "-5.00"}},
    {"OwingWithNoMonthLeft",
     [](DataFiles& d) { SetMonthsLeft(d.loans[2], 0); },
     {},
     IntegrityKind::kLoanValues,
     {"record 3", "no month left"}},
    // Numbers used twice, loans of nobody.
    {"AccountNumberHeldTwice",
     [](DataFiles& d) { SetFieldText(ClientOf(d, kD).accountNumber, kB); },
     {},
     IntegrityKind::kDuplicateAccount,
     {kB, "slots 2 and 4"}},
    {"InvoiceUsedTwiceForOneClient",
     [](DataFiles& d) { SetFieldText(d.loans[3].invoiceNumber, "12"); },
     {},
     IntegrityKind::kDuplicateInvoiceOneClient,
     {"invoice 12", "records 1 and 4", kA}},
    {"InvoiceUsedForTwoClients",
     [](DataFiles& d) { SetFieldText(d.loans[2].invoiceNumber, "13"); },
     {},
     IntegrityKind::kDuplicateInvoiceTwoClients,
     {"invoice 13", "account 12000039 (record 2)", "account 12000040 (record 3)"}},
    {"LoanOfAnUnknownAccount",
     [](DataFiles& d) {
       // Record 5 belongs to an account that no client holds. LogOf still writes its issue line
       // and it has no receipt, so only the unknown account is found.
       d.loans.push_back(
           MakeLoan({"12000099", "11", "20060101", "20060401", "28042006", "", 0, 1, 30, 0, 0, 0}));
     },
     {},
     IntegrityKind::kLoanUnknownAccount,
     {"record 5", "12000099"}},
    // Fields.
    {"AmountThatIsNotANumber",
     [](DataFiles& d) {
       // A NaN is stored in the stock record; the finding must name the file and the field.
       StoreAmount(d.stock.unitsOnHand, std::numeric_limits<long double>::quiet_NaN());
     },
     {},
     IntegrityKind::kAmountInvalid,
     {"STOCKF.dat", "units on hand"}},
    {"InfiniteAmount",
     [](DataFiles& d) {
       // An infinite profit per month is stored in record 3; the finding must call it infinite.
       StoreAmount(d.loans[2].profitPerMonth, std::numeric_limits<long double>::infinity());
     },
     {},
     IntegrityKind::kAmountInvalid,
     {"record 3", "profit per month", "infinite"}},
    {"AmountWithoutItsIntegerBit",
     [](DataFiles& d) {
       StoreBytes(d.branch.fixedLoanRate, {0, 0, 0, 0, 0, 0, 0, 0x40, 0xFF, 0x3F});
     },
     {},
     IntegrityKind::kAmountInvalid,
     {"BRANCH.dat", "fixed loan rate"}},
    {"TextWithoutItsEnd",
     [](DataFiles& d) { std::memset(d.branch.companyName, 'X', sizeof d.branch.companyName); },
     {},
     IntegrityKind::kTextUnterminated,
     {"BRANCH.dat", "company name"}},
    {"DueDateNotOnThe28th",
     [](DataFiles& d) { SetFieldText(d.loans[2].dueDate, "29112006"); },
     {},
     IntegrityKind::kBadDate,
     {"record 3", "\"29112006\""}},
    {"StartDateThatIsNoDate",
     [](DataFiles& d) { SetFieldText(d.loans[2].startDate, "20060231"); },
     {},
     IntegrityKind::kBadDate,
     {"record 3", "start date"}},
    // The shift.
    {"ShiftEndedButItsCountsKept",
     [](DataFiles& d) { d.branch.shiftInProgress = 0; },
     {},
     IntegrityKind::kShiftCountsWithoutShift,
     {"2 payments", "1 new client", "1 invoice"}},
    // The event log.
    {"LoanMissingFromTheLog",
     {},
     [](FileSet& f) { EraseLineStarting(f.files[kLogFile], "12000040,15,"); },
     IntegrityKind::kLoanNotLogged,
     {"record 3", "invoice 15"}},
    {"PaymentMissingFromTheLog",
     {},
     [](FileSet& f) { EraseLineStarting(f.files[kLogFile], "96,12000038,"); },
     IntegrityKind::kPaymentNotLogged,
     {"receipt 96", "record 4"}},
    {"TornLogLine",
     {},
     [](FileSet& f) { f.files[kLogFile] += "Stock IN 5 units - TILL,0612"; },
     IntegrityKind::kLogTornLine,
     {"line 13", "\"Stock IN 5 units - TILL,0612\""}},
    {"LogLineWithoutDateAndTime",
     {},
     [](FileSet& f) { f.files[kLogFile].insert(0, "M JONES\r\n"); },
     IntegrityKind::kLogLineMalformed,
     {"line 1", "\"M JONES\""}},
    {"LogLinesRunTogether",
     {},
     [](FileSet& f) { f.files[kLogFile].insert(0, "12000041,1\n"); },
     IntegrityKind::kLogLineMalformed,
     {"line 1"}},
    // Shapes.
    {"TornLoanTail",
     {},
     [](FileSet& f) { f.files[kLoanFile] += f.files[kLoanFile].substr(0, 60); },
     IntegrityKind::kLoanTornTail,
     {"60 bytes", "4 whole records"}},
    {"LoanRecordWithoutItsLineEnd",
     [](DataFiles& d) { std::memset(d.loans[2].lineEnd, 0, 2); },
     {},
     IntegrityKind::kLoanLineEnd,
     {"record 3"}},
    {"ClientSlotWithoutItsLineEnd",
     [](DataFiles& d) { std::memcpy(ClientOf(d, kC).lineEnd, "\n\r", 2); },
     {},
     IntegrityKind::kAccountLineEnd,
     {"slot 3"}},
    {"ClientAfterAFreeSlot",
     [](DataFiles& d) { d.clients.insert(d.clients.begin() + 3, AccountRecord{}); },
     {},
     IntegrityKind::kAccountAfterFree,
     {"slot 5", kD, "free slot 4"}},
    {"FreeSlotThatIsNotBlank",
     {},
     [](FileSet& f) { f.files[kAccountFile][10 * sizeof(AccountRecord) + 7] = 'Q'; },
     IntegrityKind::kAccountFreeNotZero,
     {"slot 11", "byte 7"}},
    {"BranchFileOf299Bytes",
     {},
     [](FileSet& f) { f.files[kBranchFile].pop_back(); },
     IntegrityKind::kBranchSize,
     {"299 bytes"}},
    {"StockFileOf33Bytes",
     {},
     [](FileSet& f) { f.files[kStockFile] += '\0'; },
     IntegrityKind::kStockSize,
     {"33 bytes"}},
    // The files themselves.
    {"BranchFileMissing",
     {},
     [](FileSet& f) { f.files.erase(kBranchFile); },
     IntegrityKind::kFileMissing,
     {"BRANCH.dat", "4 clients", "4 loans"}},
    {"LogMissing",
     {},
     [](FileSet& f) { f.files.erase(kLogFile); },
     IntegrityKind::kFileMissing,
     {"LOGFLE.dat", "4 loans"}},
    {"BranchFileThatIsAFolder",
     {},
     [](FileSet& f) {
       // The file's bytes are dropped and a folder of the same name is made, so the name exists
       // but cannot be read as a file.
       f.files.erase(kBranchFile);
       f.folders.push_back(kBranchFile);
     },
     IntegrityKind::kFileUnreadable,
     {"BRANCH.dat"}},
    {"LoanFileThatIsAFifo",
     {},
     [](FileSet& f) {
       // The loan file is replaced by a FIFO of the same name, which the check must report as
       // unreadable.
       f.files.erase(kLoanFile);
       f.fifos.push_back(kLoanFile);
     },
     IntegrityKind::kFileUnreadable,
     {"TRNSFL.dat"}},
    {"JournalPresent",
     {},
     [](FileSet& f) { f.files[kJournalFile] = std::string(40, 'J'); },
     IntegrityKind::kJournalPresent,
     {"40 bytes", "interrupted"}},
};

// Lets gtest print a case by its name on failure instead of dumping the struct's bytes.
void PrintTo(const FaultCase& fault, std::ostream* out) {
  *out << fault.name;
}

class PlantedFault : public IntegrityCheck, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(PlantedFault, GivesExactlyItsFinding) {
  // Records are edited before FilesOf and bytes after, so a file edit sees the log that LogOf
  // derived from the already edited records.
  const FaultCase& fault = GetParam();
  DataFiles data;
  if (fault.records) fault.records(data);
  FileSet files = FilesOf(data);
  if (fault.files) fault.files(files);
  write(files);

  const std::vector<IntegrityFinding> findings = check();
  // ASSERT rather than EXPECT: with no finding, reading findings[0] below would run past the
  // vector.
  ASSERT_EQ(findings.size(), 1u) << Listed(findings);
  EXPECT_EQ(findings[0].kind, fault.kind) << findings[0].text;
  // Each mention is a plain substring search in the one finding's text.
  for (const std::string& mention : fault.mentions) {
    EXPECT_NE(findings[0].text.find(mention), std::string::npos)
        << "\"" << mention << "\" not in: " << findings[0].text;
  }
}

// The case name becomes the test name, so names must be unique and made only of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Integrity, PlantedFault, ::testing::ValuesIn(kFaults),
                         [](const auto& test) { return std::string(test.param.name); });

// A stock line whose reason makes the whole line `length` bytes long, CR LF included.
std::string StockLineOf(std::size_t length) {
  // The start is 19 bytes and the end 20, so length must be at least 39. For example, length 70
  // gives 31 X's.
  const std::string start = "Stock IN 1 units - ", end = ",06122026,08:00:00\r\n";
  return start + std::string(length - start.size() - end.size(), 'X') + end;
}

TEST_F(IntegrityCheck, LogLinesOfAnyLengthAreReadWholeAcrossTheReadingPieces) {
  // Lines of hundreds of bytes up to one whose CR is the last byte of the first 64 KiB read and
  // whose LF is the first of the next.
  FileSet files = FilesOf(DataFiles{});
  std::string& log = files.files[kLogFile];
  while (log.size() < 65537 - 1000) log += StockLineOf(300 + log.size() % 400);
  // This line is sized so the log ends at 65537 bytes: its CR is at index 65535, the last byte of
  // the first 64 KiB, and its LF at 65536.
  log += StockLineOf(65537 - log.size());
  ASSERT_EQ(log.substr(65535, 2), "\r\n");
  log += StockLineOf(70);
  write(files);
  EXPECT_TRUE(check().empty()) << Listed(check());

  // The same log with a long line that lost its date and time, and with its last line torn
  // within the second piece.
  const std::size_t lines = test::CrLfLines(log).size();
  log.insert(0, std::string(300, 'X') + "\r\n");
  // The torn line is 80 of a 90-byte line, with no CR LF.
  log += StockLineOf(90).substr(0, 80);
  write(files);
  const std::vector<IntegrityFinding> findings = check();
  ASSERT_EQ(findings.size(), 2u) << Listed(findings);
  // Findings come in log order: the malformed first line before the torn last line.
  EXPECT_EQ(findings[0].kind, IntegrityKind::kLogLineMalformed);
  EXPECT_NE(findings[0].text.find("line 1 "), std::string::npos) << findings[0].text;
  EXPECT_EQ(findings[1].kind, IntegrityKind::kLogTornLine);
  EXPECT_NE(findings[1].text.find("line " + std::to_string(lines + 2) + ", 80 bytes"),
            std::string::npos)
      << findings[1].text;
}

TEST_F(IntegrityCheck, ManyFindingsOfOneKindAreListedUpToTwentyAndCountedInFull) {
  DataFiles data;
  // 25 loans of kD, invoices 100 to 124, each with no receipt. The counter is set to 125, one past
  // the last, so it does not count as behind.
  for (int i = 0; i < 25; ++i) {
    data.loans.push_back(MakeLoan({kD, std::to_string(100 + i).c_str(), "20060101", "20060401",
                                   "28042006", "", 0, 100, 30, 0, 0, 10}));
  }
  SetFieldText(data.branch.invoiceCounter, "125");
  FileSet files = FilesOf(data);
  // The log is rebuilt from the default records, so it lacks all 25 new issue lines; these are
  // then the only fault.
  files.files[kLogFile] = LogOf(DataFiles{});  // none of the 25 loans is in the log
  write(files);

  const std::vector<IntegrityFinding> findings = check();
  // Twenty findings are listed one by one, then a 21st carries a count of 5 for the rest, so
  // CountProblems sums to 25.
  ASSERT_EQ(findings.size(), 21u) << Listed(findings);
  for (const IntegrityFinding& finding : findings) {
    EXPECT_EQ(finding.kind, IntegrityKind::kLoanNotLogged);
  }
  EXPECT_EQ(findings.back().count, 5u);
  EXPECT_EQ(CountProblems(findings), 25u);

  std::ostringstream out;
  EXPECT_EQ(RunIntegrityCheck(directory, out), kIntegrityProblems);
  // The summary line uses the full count of 25, not the 21 findings listed.
  EXPECT_NE(out.str().find("\n25 problems found in " + directory + ".\n"), std::string::npos)
      << out.str();
}

TEST_F(IntegrityCheck, TheCommandPrintsEachFindingOnALineThenTheSumAndExitsByTheResult) {
  std::ostringstream clean;
  // With no files written, the folder counts as clean and the command prints only the no-problems
  // line.
  EXPECT_EQ(RunIntegrityCheck(directory, clean), kIntegrityClean);
  EXPECT_EQ(clean.str(), "No problems found in " + directory + ".\n");

  DataFiles data;
  SetFieldText(data.branch.invoiceCounter, "16");
  ClientOf(data, kD).activeLoan = 1;
  // Two independent faults are planted, a lagging invoice counter and kD marked as owing, giving
  // two findings.
  write(FilesOf(data));
  const std::vector<IntegrityFinding> findings = check();
  ASSERT_EQ(findings.size(), 2u) << Listed(findings);
  std::ostringstream out;
  EXPECT_EQ(RunIntegrityCheck(directory, out), kIntegrityProblems);
  // The command prints each finding's text on its own line, then the total.
  EXPECT_EQ(out.str(), findings[0].text + "\n" + findings[1].text + "\n2 problems found in " +
                           directory + ".\n");

  // Both a missing path and a path that is a regular file give one kFolderUnreadable finding and
  // the not-checked exit code.
  for (const std::string& folder : {path("no-such-folder"), path(kBranchFile)}) {
    std::ostringstream none;
    EXPECT_EQ(RunIntegrityCheck(folder, none), kIntegrityNotChecked) << folder;
    EXPECT_NE(none.str().find("Nothing was checked."), std::string::npos) << none.str();
    ASSERT_EQ(CheckIntegrity(folder).size(), 1u);
    EXPECT_EQ(CheckIntegrity(folder)[0].kind, IntegrityKind::kFolderUnreadable);
  }
}

TEST_F(IntegrityCheck, TheCommandWaitsWhileAnotherProcessHoldsTheDataLock) {
  write(FilesOf(DataFiles{}));
  // The child holds the data lock while the command runs; the command reports that it waits, then
  // checks once the child lets go.
  const pid_t child = test::HoldDataLockInChild(300);
  ASSERT_GT(child, 0);

  std::ostringstream out;
  EXPECT_EQ(RunIntegrityCheck(directory, out), kIntegrityClean);
  EXPECT_EQ(out.str(), "Another Credora program is working on " + directory +
                           "; the check waits until it has finished.\nNo problems found in " +
                           directory + ".\n");
  int status = 0;
  // Waits for the child to end so it does not outlive this part of the test.
  ASSERT_EQ(::waitpid(child, &status, 0), child);

  // A holder that does not let go in time is not waited for.
  const pid_t stubborn = test::HoldDataLockInChild(1500);
  ASSERT_GT(stubborn, 0);
  std::ostringstream busy;
  // With a 100 ms limit the command gives up, checks nothing and reports the 0.1 seconds it
  // waited.
  EXPECT_EQ(RunIntegrityCheck(directory, busy, std::chrono::milliseconds(100)),
            kIntegrityNotChecked);
  EXPECT_NE(busy.str().find("is still busy after 0.1 seconds. Nothing was checked.\n"),
            std::string::npos)
      << busy.str();
  // The stubborn holder is reaped as well before the test ends.
  ASSERT_EQ(::waitpid(stubborn, &status, 0), stubborn);
}

// Every entry of the folder with its bytes, size, mode and modification time.
std::map<std::string, std::string> FolderState(const std::string& folder) {
  std::map<std::string, std::string> state;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    struct stat info {};
    EXPECT_EQ(::lstat(entry.path().c_str(), &info), 0);
    std::string& about = state[entry.path().filename().string()];
    about = std::to_string(info.st_mode) + " " + std::to_string(info.st_size) + " " +
            std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
    // Bytes are compared only for regular files; for folders and other entries, mode, size and
    // time stand in.
    if (S_ISREG(info.st_mode)) about += " " + test::ReadFileBytes(entry.path().string());
  }
  return state;
}

TEST_F(IntegrityCheck, ChangesNoByteAndCreatesNoFile) {
  std::vector<FileSet> folders;
  // The four folders are empty, clean, damaged in every file, and holding only the loan file.
  folders.push_back({});                    // a fresh installation: no file at all
  folders.push_back(FilesOf(DataFiles{}));  // clean
  FileSet damaged = FilesOf(DataFiles{});   // every file short, torn or missing
  damaged.files[kLoanFile].pop_back();
  damaged.files[kLogFile] += "12000041,17,M JO";
  damaged.files[kBranchFile].resize(200);
  damaged.files[kAccountFile].resize(3 * sizeof(AccountRecord) + 100);
  damaged.files.erase(kStockFile);
  damaged.files[kJournalFile] = "half a journal";
  folders.push_back(damaged);
  FileSet onlyLoans;
  onlyLoans.files[kLoanFile] = FilesOf(DataFiles{}).files[kLoanFile];
  folders.push_back(onlyLoans);

  // The configured data directory is saved to show that checking other folders does not change it.
  const std::string dataDirectory = DataDirectoryPath();
  for (std::size_t i = 0; i < folders.size(); ++i) {
    // Each case gets its own subfolder. Only the files of a FileSet are written here, not its
    // folders or FIFOs.
    const std::string folder = path("folder" + std::to_string(i));
    makeDirectory("folder" + std::to_string(i));
    for (const auto& [name, content] : folders[i].files) {
      test::WriteFileBytes(folder + "/" + name, content);
    }
    // The state is taken before both the check and the command and must match after both: no byte,
    // mode or time changed and no entry added.
    const auto before = FolderState(folder);
    CheckIntegrity(folder);
    std::ostringstream out;
    RunIntegrityCheck(folder, out);
    EXPECT_EQ(FolderState(folder), before) << "folder " << i;
  }
  EXPECT_EQ(DataDirectoryPath(), dataDirectory);
}

}  // namespace
}  // namespace credora
