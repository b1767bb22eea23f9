#include "client_flow.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "convert/amount.h"
#include "convert/clock.h"
#include "convert/text.h"
#include "docs/recording_sink.h"
#include "resources/find_template.h"
#include "store/account_file.h"
#include "store/branch_file.h"
#include "store/data_dir.h"
#include "store/stock_file.h"
#include "store/testing.h"

namespace credora::testing {
namespace {

constexpr platform::ItemTemplate kOwnerItems[] = {
    {2, platform::ItemKind::Button, "EXIT", 4, 4, 40, 14},
};
constexpr platform::DialogTemplate kOwner{
    999, "Owner", 0, 0, 100, 40, platform::kNoDialogFlags, kOwnerItems};

template <typename Record>
std::vector<Record> RecordsOf(const std::string& content) {
  std::vector<Record> records(content.size() / sizeof(Record));
  if (!records.empty())
    std::memcpy(records.data(), content.data(), records.size() * sizeof(Record));
  return records;
}

}  // namespace

void ClientFlow::SetUp() {
  char pattern[] = "/tmp/credora-clients-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  directory = pattern;
  SetDataDirectory(directory);
  ResetStoreForTests();
  SetClock(FixedClock({2006, 10, 6, 9, 30, 0}));
  SetClientDocumentHost(
      [this](platform::Dialog&, ClientDocument which, const DocumentBuilder& builder) {
        documents.push_back({which, builder});
      });
}

void ClientFlow::TearDown() {
  EXPECT_TRUE(user.problems().empty()) << user.problems().front();
  EXPECT_EQ(user.pendingScripts(), 0);
  EXPECT_EQ(user.pendingAnswers(), 0);
  // Every client dialog unmaps the file on its way out.
  EXPECT_FALSE(Accounts().isOpen());
  SetClientDocumentHost({});
  SetClock({});
  ResetStoreForTests();
  SetDataDirectory("");
  std::filesystem::remove_all(directory);
}

void ClientFlow::startWith(const BranchRecord& branch, const StockRecord& stock,
                           const std::vector<AccountRecord>& clients) {
  writeBytes("BRANCH.dat", Bytes(branch));
  writeBytes("STOCKF.dat", Bytes(stock));
  // As a client dialog leaves the file: the clients, then 100 free slots (the growth rule),
  // so that opening it again changes nothing.
  if (!clients.empty()) {
    writeBytes("ACCFLE.dat",
               Bytes(clients.data(), clients.size() * 512) + std::string(kAccountGrowth, '\0'));
  }
  ResetStoreForTests();
  ReadBranch();
  ReadStock();
  ProbeAccounts();
}

void ClientFlow::RunTask(void (*task)(platform::Dialog& owner)) {
  user.on(kOwner.id, [task](platform::ScriptContext& context) {
    task(context.dialog());
    context.dialog().end(0);
  });
  platform::DialogProc owner;
  platform::RunModal(kOwner, owner, static_cast<QWidget*>(nullptr));
}

std::string ClientFlow::path(const std::string& file) const {
  return directory + "/" + file;
}

bool ClientFlow::exists(const std::string& file) const {
  return std::filesystem::exists(path(file));
}

std::string ClientFlow::bytes(const std::string& file) const {
  std::ifstream in(path(file), std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void ClientFlow::writeBytes(const std::string& file, const std::string& content) const {
  std::ofstream out(path(file), std::ios::binary | std::ios::trunc);
  out << content;
}

std::vector<std::string> ClientFlow::logLines() const {
  std::vector<std::string> lines;
  const std::string log = bytes("LOGFLE.dat");
  std::size_t start = 0;
  while (start < log.size()) {
    std::size_t end = log.find("\r\n", start);
    end = end == std::string::npos ? log.size() : end + 2;
    lines.push_back(log.substr(start, end - start));
    start = end;
  }
  return lines;
}

AccountRecord ClientFlow::clientOnFile(std::size_t slot) const {
  const std::vector<AccountRecord> all = RecordsOf<AccountRecord>(bytes("ACCFLE.dat"));
  return slot < all.size() ? all[slot] : AccountRecord{};
}

std::vector<LoanRecord> ClientFlow::loansOnFile() const {
  return RecordsOf<LoanRecord>(bytes("TRNSFL.dat"));
}

BranchRecord ClientFlow::branchOnFile() const {
  const std::vector<BranchRecord> all = RecordsOf<BranchRecord>(bytes("BRANCH.dat"));
  return all.empty() ? BranchRecord{} : all.front();
}

StockRecord ClientFlow::stockOnFile() const {
  const std::vector<StockRecord> all = RecordsOf<StockRecord>(bytes("STOCKF.dat"));
  return all.empty() ? StockRecord{} : all.front();
}

std::vector<std::string> ClientFlow::allFiles() const {
  std::vector<std::string> files;
  for (const char* name : {"BRANCH.dat", "STOCKF.dat", "LOGFLE.dat", "ACCFLE.dat", "TRNSFL.dat"}) {
    files.push_back(exists(name) ? bytes(name) : "<missing>");
  }
  return files;
}

std::string ClientFlow::changedSince(const std::vector<std::string>& snapshot) const {
  const char* const names[] = {"BRANCH.dat", "STOCKF.dat", "LOGFLE.dat", "ACCFLE.dat",
                               "TRNSFL.dat"};
  const std::vector<std::string> now = allFiles();
  std::string changes;
  for (std::size_t i = 0; i < now.size() && i < snapshot.size(); ++i) {
    if (now[i] == snapshot[i]) continue;
    std::size_t at = 0;
    while (at < now[i].size() && at < snapshot[i].size() && now[i][at] == snapshot[i][at]) ++at;
    changes += std::string(names[i]) + " at byte " + std::to_string(at) + "; ";
  }
  return changes;
}

std::vector<std::string> ClientFlow::messagesSince(std::size_t from) const {
  const std::vector<std::string> all = messages();
  return from < all.size()
             ? std::vector<std::string>(all.begin() + static_cast<long>(from), all.end())
             : std::vector<std::string>{};
}

std::vector<unsigned> ClientFlow::styles() const {
  std::vector<unsigned> result;
  for (const platform::RecordedMessage& m : user.messages()) result.push_back(m.style);
  return result;
}

std::string ClientFlow::Compose(const HandedDocument& document) {
  RecordingSink sink;
  CurrentDocumentScope scope(sink);
  document.builder();
  return sink.Text();
}

BranchRecord ShiftBranch() {
  BranchRecord branch{};
  SetFieldText(branch.companyName, "CREDORA CASH LOANS");
  SetFieldText(branch.address1, "12 MAIN ROAD");
  SetFieldText(branch.address2, "SUITE 4");
  SetFieldText(branch.address3, "RIVERSIDE");
  SetFieldText(branch.telephone, "0215550100");
  SetFieldText(branch.facsimile, "0215550101");
  SetFieldText(branch.companyNumber, "2006123456");
  SetFieldText(branch.vatNumber, "4123456789");
  SetFieldText(branch.shiftConsultant, "M JONES");
  branch.shiftInProgress = 1;
  SetFieldText(branch.accountCounter, "41");
  SetFieldText(branch.invoiceCounter, "17");
  SetFieldText(branch.receiptCounter, "96");
  SetFieldText(branch.branchNumber, "12");
  StoreAmount(branch.fixedLoanRate, 25);
  return branch;
}

StockRecord StockOf(long double unitsOnHand, int payments, int newAccounts, int invoices) {
  StockRecord stock{};
  StoreAmount(stock.unitsOnHand, unitsOnHand);
  StoreAmount(stock.openingStock, unitsOnHand);
  stock.paymentsThisShift = static_cast<std::uint8_t>(payments);
  stock.newAccountsThisShift = static_cast<std::uint8_t>(newAccounts);
  stock.invoicesThisShift = static_cast<std::uint8_t>(invoices);
  return stock;
}

AccountRecord Client(const char* account, const char* id, const char* surname, const char* name,
                     const char* telephone, bool activeLoan) {
  AccountRecord client{};
  SetFieldText(client.accountNumber, account);
  SetFieldText(client.idNumber, id);
  SetFieldText(client.surname, surname);
  SetFieldText(client.clientName, name);
  SetFieldText(client.address1, "7 OAK STREET");
  SetFieldText(client.suburb, "SOWETO");
  SetFieldText(client.city, "JOHANNESBURG");
  SetFieldText(client.telephone, telephone);
  SetFieldText(client.bank, "FIRST BANK");
  SetFieldText(client.cardNumber, "4000123412341234");
  SetFieldText(client.kin1, "SIPHO");
  SetFieldText(client.kin1Telephone, "0125550199");
  client.activeLoan = activeLoan ? 1 : 0;
  MarkUsed(client);
  return client;
}

LoanRecord Loan(const char* account, const char* invoice, long double balance,
                long double installment, int monthsLeft, const char* due) {
  LoanRecord loan{};
  SetFieldText(loan.accountNumber, account);
  SetFieldText(loan.invoiceNumber, invoice);
  SetFieldText(loan.startDate, "20061006");
  SetFieldText(loan.endDate, "20070115");
  SetFieldText(loan.dueDate, due);
  SetMonthsLeft(loan, monthsLeft);
  StoreAmount(loan.loanAmount, 1000);
  StoreAmount(loan.rate, 30);
  StoreAmount(loan.balance, balance);
  StoreAmount(loan.installment, installment);
  StoreAmount(loan.profitPerMonth, 100);
  std::memcpy(loan.lineEnd, "\r\n", 2);
  return loan;
}

std::string Bytes(const void* data, std::size_t size) {
  return std::string(static_cast<const char*>(data), size);
}

bool ClientFileFree(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR);
  if (fd < 0) return false;
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return free;
}

platform::Script FindBy(std::string account, std::string id) {
  return [account, id](platform::ScriptContext& c) {
    c.type(resources::find::kAccountBox, account);
    c.type(resources::find::kIdBox, id);
    c.click(resources::find::kFindItButton);
  };
}

}  // namespace credora::testing
