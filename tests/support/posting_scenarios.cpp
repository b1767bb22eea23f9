/*
 * Defines the named postings that the posting tests and sweeps share, the folder they all start
 * from, and how the store is loaded before one runs. A caller writes PostingStartFolder into the
 * data directory, calls LoadStoreAsDialogsDo, then runs a scenario's post, and may check the files
 * with IntegrityFindingsOf.
 */
#include "tests/support/posting_scenarios.h"

#include <cstring>
#include <string>

#include "convert/text.h"
#include "store/account_file.h"
#include "store/branch_file.h"
#include "store/data_dir.h"
#include "store/integrity_check.h"
#include "store/stock_file.h"
#include "store/testing.h"
#include "tasks/account_dialog_rules.h"
#include "tasks/postings/branch_posting.h"
#include "tasks/postings/client_posting.h"
#include "tasks/postings/loan_posting.h"
#include "tasks/postings/payment_posting.h"
#include "tasks/postings/shift_posting.h"
#include "tasks/postings/stock_posting.h"
#include "tests/support/record_bytes.h"
#include "tests/support/sample_records.h"

namespace credora::test {
namespace {

constexpr const char* kFirstLine = "12000042,16,M JONES,05102006,16:00:00\r\n";

BranchRecord StartBranch() {
  BranchRecord branch = ShiftBranch();
  SetFieldText(branch.accountCounter, "43");  // the next client is 12000043
  return branch;
}

AccountRecord Owing() {
  return Client("12000042", kIdB, "DLAMINI", "SIPHO", "0115550100", true);
}

AccountRecord NotOwing() {
  return Client("12000041", kIdA, "MOKOENA", "LERATO", "0119876543");
}

// The boxes of the account dialog filled from a record.
std::vector<std::string> TextsOf(const AccountRecord& record) {
  std::vector<std::string> texts;
  // Gives one text per box of AccountBoxes, in that order, which is how SubmitClient takes them.
  for (const AccountBox& box : AccountBoxes()) texts.emplace_back(FieldOf(record, box));
  return texts;
}

PostingResult ApplyNewSettings() {
  // The account counter stays at 43, the value StartBranch already holds.
  const std::vector<BranchText> texts = {
      {Field<&BranchRecord::accountCounter>(), "43"},
      {Field<&BranchRecord::invoiceCounter>(), "17"},
      {Field<&BranchRecord::receiptCounter>(), "96"},
      {Field<&BranchRecord::branchNumber>(), "12"},
      {Field<&BranchRecord::companyName>(), "CREDORA LOANS NORTH"},
      {Field<&BranchRecord::address1>(), "1 HILL ROAD"},
      {Field<&BranchRecord::address2>(), "SUITE 9"},
      {Field<&BranchRecord::address3>(), "HILLTOP"},
      {Field<&BranchRecord::telephone>(), "0215550199"},
      {Field<&BranchRecord::facsimile>(), "0215550198"},
      {Field<&BranchRecord::companyNumber>(), "2006123456"},
      {Field<&BranchRecord::vatNumber>(), "4123456789"},
      {Field<&BranchRecord::shiftConsultant>(), "M JONES"},
  };
  return ApplyBranch("27.5", texts);
}

// The two payment scenarios differ only in the amount text.
PostingResult Pay(const char* amount) {
  return PostPayment({1, " 433.00", " 1300.00", amount, "16", "3", "28112006"}).result;
}

// Built once at static initialization; PostingScenarios and Scenario hand out references into it
// that stay valid for the program's life.
const std::vector<PostingScenario> kScenarios = {
    {"branch apply", ApplyNewSettings},
    {"stock booking",
     [] {
       // The callback answers true to whatever text it is given.
       return BookStock({StockDirection::kOut, "250", "BANK"},
                        [](const std::string&) { return true; });
     }},
    {"shift start", [] { return StartShift(true, "A SMITH"); }},
    {"shift end", [] { return EndShift({}); }},
    {"new client",
     [] {
       AccountRecord client = Client("12000043", kIdC, "NGCOBO", "THABO", "0315550100");
       return SubmitClient(Accounts().endSlot(), TextsOf(client));
     }},
    {"re-submitted client",
     [] {
       // Client 12000041 is the first record of the start client file, which is why slot 0
       // resubmits it with only the second address line changed.
       AccountRecord client = NotOwing();
       SetFieldText(client.address2, "FLAT 2");
       return SubmitClient(0, TextsOf(client));
     }},
    {"loan",
     [] {
       // 12000041 is the client without a loan in the start folder.
       return PostLoan({0, "12000041", "1000", "30", " 1300.00", " 433.00", 3, "20061006",
                        "20070115", "28112006"})
           .result;
     }},
    {"part payment", [] { return Pay("433"); }},
    {"settling payment", [] { return Pay("1300"); }},
};

}  // namespace

const std::vector<PostingScenario>& PostingScenarios() {
  return kScenarios;
}

const PostingScenario& Scenario(const char* name) {
  for (const PostingScenario& scenario : kScenarios) {
    if (std::strcmp(scenario.name, name) == 0) return scenario;
  }
  // An unknown name aborts the test program rather than returning a dangling reference.
  std::abort();
}

FolderState PostingStartFolder() {
  FolderState folder;
  folder[kBranchFile] = Bytes(StartBranch());
  folder[kStockFile] = Bytes(ShiftStock(5000, 1, 0, 1));
  folder[kLogFile] = kFirstLine;
  // Grown as a client dialog leaves it, so that mapping it again changes nothing.
  folder[kAccountFile] =
      Bytes(std::vector<AccountRecord>{NotOwing(), Owing()}) + std::string(kAccountGrowth, '\0');
  // The loan belongs to 12000042 on invoice 16, the owing client.
  folder[kLoanFile] = Bytes(Loan("12000042", "16", 1300, 433, 3));
  // Both journal names are set missing, so that writing this state removes any journal left by an
  // earlier run.
  folder[kJournalFile] = std::nullopt;
  folder["JOURNL.dat.tmp"] = std::nullopt;
  return folder;
}

bool LoadStoreAsDialogsDo() {
  // Resetting first keeps state from an earlier load or scenario out; scan runs only once open
  // reports Ok.
  ResetStoreForTests();
  ReadBranch();
  ReadStock();
  ProbeAccounts();
  if (Accounts().open() != AccountOpen::Ok) return false;
  Accounts().scan();
  return true;
}

std::string IntegrityFindingsOf(const std::string& directory) {
  std::string findings;
  // Each finding ends in a newline, so an empty string means there are none.
  for (const IntegrityFinding& finding : CheckIntegrity(directory)) findings += finding.text + "\n";
  return findings;
}

}  // namespace credora::test
