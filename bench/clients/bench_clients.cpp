// The client dialogs on a large branch, through the real dialogs driven by the scripted user:
//   - the account dialog opening (map and scan the file, build the dialog, show the first
//     client) and closing again, on a file of 100,000 clients (51 MB);
//   - FIND in that dialog returning with the client shown, for the last client (the search
//     crosses the whole used part) and for a criterion found nowhere (the whole mapping);
//   - a client's loans listed from a loan file of 1,000,000 records (128 MB), as the payment
//     dialog's FIND lists them, and the reading and selecting alone.
// Run in a scratch directory: the data files are written there and removed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>

#include "convert/amount.h"
#include "convert/clock.h"
#include "convert/text.h"
#include "platform/scripted_user.h"
#include "resources/account_template.h"
#include "resources/find_template.h"
#include "resources/payment_template.h"
#include "store/account_file.h"
#include "store/branch_file.h"
#include "store/data_dir.h"
#include "store/stock_file.h"
#include "tasks/account_dialog.h"
#include "tasks/payment_dialog.h"
#include "tasks/payment_dialog_history.h"

namespace {

using namespace credora;
using platform::ScriptContext;
namespace res = credora::resources;

constexpr std::size_t kClients = 100000;
constexpr std::size_t kLoans = 1000000;

std::string Digits(std::mt19937& random, std::size_t n) {
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text += static_cast<char>('0' + random() % 10);
  return text;
}

std::string AccountOf(std::size_t i) {
  return "12" + PadWithZeros(std::to_string(i), 6);
}

void MakeBranch() {
  BranchRecord& branch = Branch();
  branch = BranchRecord{};
  SetFieldText(branch.shiftConsultant, "M JONES");
  branch.shiftInProgress = 1;
  SetFieldText(branch.accountCounter, std::to_string(kClients));
  SetFieldText(branch.invoiceCounter, std::to_string(kLoans));
  SetFieldText(branch.receiptCounter, "1");
  SetFieldText(branch.branchNumber, "12");
  StoreAmount(branch.fixedLoanRate, 25);
  WriteBranch();
  StoreAmount(Stock().unitsOnHand, 100000);
  WriteStock();
}

void MakeClients() {
  std::mt19937 random(7);
  const char* const surnames[] = {"DLAMINI", "NAIDOO", "MOKOENA", "SMITH", "VAN DER MERWE"};
  std::ofstream out(DataPath(kAccountFile), std::ios::binary | std::ios::trunc);
  for (std::size_t i = 0; i < kClients; ++i) {
    AccountRecord client{};
    SetFieldText(client.accountNumber, AccountOf(i));
    SetFieldText(client.idNumber, Digits(random, 13));
    SetFieldText(client.surname, surnames[i % 5]);
    SetFieldText(client.clientName, "THANDI");
    SetFieldText(client.address1, std::to_string(random() % 500) + " MAIN ROAD");
    SetFieldText(client.suburb, "SOWETO");
    SetFieldText(client.city, "JOHANNESBURG");
    SetFieldText(client.telephone, "011" + Digits(random, 7));
    SetFieldText(client.bank, "FIRST BANK");
    SetFieldText(client.cardNumber, Digits(random, 16));
    SetFieldText(client.kin1, "SIPHO");
    SetFieldText(client.kin1Telephone, "012" + Digits(random, 7));
    client.activeLoan = 1;
    MarkUsed(client);
    out.write(reinterpret_cast<const char*>(&client), sizeof client);
  }
}

// Ten loans per client, spread through the file.
void MakeLoans() {
  std::ofstream out(DataPath(kLoanFile), std::ios::binary | std::ios::trunc);
  for (std::size_t i = 0; i < kLoans; ++i) {
    LoanRecord loan{};
    SetFieldText(loan.accountNumber, AccountOf(i % kClients));
    SetFieldText(loan.invoiceNumber, std::to_string(i));
    SetFieldText(loan.startDate, "20061006");
    SetFieldText(loan.endDate, "20070115");
    SetFieldText(loan.dueDate, "28112006");
    SetMonthsLeft(loan, 3);
    StoreAmount(loan.loanAmount, 1000);
    StoreAmount(loan.balance, 1300);
    StoreAmount(loan.installment, 433);
    std::memcpy(loan.lineEnd, "\r\n", 2);
    out.write(reinterpret_cast<const char*>(&loan), sizeof loan);
  }
}

// Runs a task from an owner dialog, as the main dialog does.
void RunTask(platform::ScriptedUser& user, void (*task)(platform::Dialog&)) {
  static constexpr platform::ItemTemplate kItems[] = {
      {2, platform::ItemKind::Button, "EXIT", 4, 4, 40, 14}};
  static constexpr platform::DialogTemplate kOwner{
      999, "Owner", 0, 0, 100, 40, platform::kNoDialogFlags, kItems};
  user.on(kOwner.id, [task](ScriptContext& c) {
    task(c.dialog());
    c.dialog().end(0);
  });
  platform::DialogProc owner;
  platform::RunModal(kOwner, owner, static_cast<QWidget*>(nullptr));
}

platform::Script FindBy(std::string criterion) {
  return [criterion](ScriptContext& c) {
    c.type(res::find::kAccountBox, criterion);
    c.click(res::find::kFindItButton);
  };
}

void BM_AccountDialogOpens(benchmark::State& state) {
  // One opening first, so the file has grown to its working size before timing.
  platform::ScriptedUser user;
  user.on(res::account::kDialog, [](ScriptContext& c) { c.escape(); });
  RunTask(user, RunAccountDialog);
  std::size_t clients = 0;
  for (auto _ : state) {
    user.on(res::account::kDialog, [&clients](ScriptContext& c) {
      clients = Accounts().usedCount();
      benchmark::DoNotOptimize(c.shown(res::account::kSurnameBox));
      c.escape();
    });
    RunTask(user, RunAccountDialog);
  }
  state.counters["clients"] = static_cast<double>(clients);
}
BENCHMARK(BM_AccountDialogOpens)->Unit(benchmark::kMillisecond);

void FindIn(benchmark::State& state, const std::string& criterion) {
  platform::ScriptedUser user;
  user.on(res::account::kDialog, [&](ScriptContext& c) {
    for (auto _ : state) {
      user.on(res::find::kDialog, FindBy(criterion));
      c.click(res::account::kFindButton);
      benchmark::DoNotOptimize(c.shown(res::account::kSurnameBox));
    }
    c.escape();
  });
  RunTask(user, RunAccountDialog);
}

void BM_FindTheLastClient(benchmark::State& state) {
  FindIn(state, AccountOf(kClients - 1));
}
BENCHMARK(BM_FindTheLastClient)->Unit(benchmark::kMillisecond);

void BM_FindNothing(benchmark::State& state) {
  FindIn(state, "999999999");
}
BENCHMARK(BM_FindNothing)->Unit(benchmark::kMillisecond);

void BM_ClientLoansFromAMillion(benchmark::State& state) {
  std::size_t found = 0;
  for (auto _ : state) found = ClientLoans(AccountOf(kClients - 1)).size();
  state.counters["loans"] = static_cast<double>(found);
}
BENCHMARK(BM_ClientLoansFromAMillion)->Unit(benchmark::kMillisecond);

void BM_PaymentFindListsLoans(benchmark::State& state) {
  platform::ScriptedUser user;
  std::size_t rows = 0;
  user.on(res::payment::kDialog, [&](ScriptContext& c) {
    for (auto _ : state) {
      user.on(res::find::kDialog, FindBy(AccountOf(kClients - 1)));
      c.click(res::payment::kFindButton);
      rows = c.dialog().listRows(res::payment::kHistoryList).size();
    }
    c.escape();
  });
  RunTask(user, RunPaymentDialog);
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_PaymentFindListsLoans)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  SetClock(FixedClock({2006, 10, 6, 9, 30, 0}));
  MakeBranch();
  MakeClients();
  MakeLoans();
  ProbeAccounts();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // 180 MB of sample data: not left behind in the scratch directory.
  for (const char* file : {kBranchFile, kStockFile, kLogFile, kAccountFile, kLoanFile}) {
    std::remove(DataPath(file).c_str());
  }
  return 0;
}
