#include "admin_flow.h"

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "convert/amount.h"
#include "convert/clock.h"
#include "convert/text.h"
#include "store/branch_file.h"
#include "store/data_dir.h"
#include "store/stock_file.h"
#include "store/testing.h"
#include "tasks/shift.h"

namespace credora::testing {
namespace {

constexpr platform::ItemTemplate kOwnerItems[] = {
    {2, platform::ItemKind::Button, "EXIT", 4, 4, 40, 14},
};
constexpr platform::DialogTemplate kOwner{
    999, "Owner", 0, 0, 100, 40, platform::kNoDialogFlags, kOwnerItems};

}  // namespace

void AdminFlow::SetUp() {
  char pattern[] = "/tmp/credora-flow-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  directory = pattern;
  SetDataDirectory(directory);
  ResetStoreForTests();
  SetClock(FixedClock({2026, 12, 6, 14, 5, 9}));
  SetCashUpDocument({});
}

void AdminFlow::TearDown() {
  EXPECT_TRUE(user.problems().empty()) << user.problems().front();
  EXPECT_EQ(user.pendingScripts(), 0);
  EXPECT_EQ(user.pendingAnswers(), 0);
  SetCashUpDocument({});
  SetClock({});
  ResetStoreForTests();
  SetDataDirectory("");
  std::filesystem::remove_all(directory);
}

void AdminFlow::RunTask(void (*task)(platform::Dialog& owner)) {
  user.on(kOwner.id, [task](platform::ScriptContext& context) {
    task(context.dialog());
    context.dialog().end(0);
  });
  platform::DialogProc owner;
  platform::RunModal(kOwner, owner, static_cast<QWidget*>(nullptr));
}

std::string AdminFlow::path(const std::string& file) const {
  return directory + "/" + file;
}

bool AdminFlow::exists(const std::string& file) const {
  return std::filesystem::exists(path(file));
}

std::string AdminFlow::bytes(const std::string& file) const {
  std::ifstream in(path(file), std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void AdminFlow::writeBytes(const std::string& file, const std::string& content) const {
  std::ofstream out(path(file), std::ios::binary | std::ios::trunc);
  out << content;
}

std::vector<std::string> AdminFlow::logLines() const {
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

void AdminFlow::storeBranch(const BranchRecord& branch) const {
  writeBytes("BRANCH.dat", std::string(reinterpret_cast<const char*>(&branch), sizeof branch));
}

void AdminFlow::storeStock(const StockRecord& stock) const {
  writeBytes("STOCKF.dat", std::string(reinterpret_cast<const char*>(&stock), sizeof stock));
}

std::vector<unsigned> AdminFlow::styles() const {
  std::vector<unsigned> result;
  for (const platform::RecordedMessage& m : user.messages()) result.push_back(m.style);
  return result;
}

BranchRecord SampleBranch() {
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
  SetFieldText(branch.accountCounter, "41");
  SetFieldText(branch.invoiceCounter, "17");
  SetFieldText(branch.receiptCounter, "96");
  SetFieldText(branch.branchNumber, "12");
  StoreAmount(branch.fixedLoanRate, 25);
  return branch;
}

StockRecord StockOf(long double unitsOnHand, long double openingStock, int payments,
                    int newAccounts, int invoices) {
  StockRecord stock{};
  StoreAmount(stock.unitsOnHand, unitsOnHand);
  StoreAmount(stock.openingStock, openingStock);
  stock.paymentsThisShift = static_cast<std::uint8_t>(payments);
  stock.newAccountsThisShift = static_cast<std::uint8_t>(newAccounts);
  stock.invoicesThisShift = static_cast<std::uint8_t>(invoices);
  return stock;
}

BranchRecord BranchFrom(const std::string& bytes) {
  BranchRecord branch{};
  std::memcpy(&branch, bytes.data(), std::min(bytes.size(), sizeof branch));
  return branch;
}

StockRecord StockFrom(const std::string& bytes) {
  StockRecord stock{};
  std::memcpy(&stock, bytes.data(), std::min(bytes.size(), sizeof stock));
  return stock;
}

long double UnitsOnHand(const std::string& bytes) {
  return LoadAmount(StockFrom(bytes).unitsOnHand);
}

long double OpeningStock(const std::string& bytes) {
  return LoadAmount(StockFrom(bytes).openingStock);
}

}  // namespace credora::testing
