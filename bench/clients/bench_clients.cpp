// The client dialogs on a large branch, through the real dialogs driven by the scripted user:
//   - the account dialog opening (map and scan the file, build the dialog, show the first
//     client) and closing again, on a file of 100,000 clients (51 MB);
//   - FIND in that dialog returning with the client shown, for the last client (the search
//     crosses the whole used part) and for a criterion found nowhere (the whole mapping);
//   - a client's loans from a loan file of 1,000,000 records (128 MB): through the plain
//     reader, through the in-place scan over the mapped file and over large reads, as the
//     payment history asks for them and as the payment dialog's FIND lists them;
//   - the payment's look-up of the loan it rewrites, through the plain reader and the scan.
// Run in a scratch directory: the data files are written there and removed at the end.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/sample_files.h"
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
#include "store/loan_file.h"
#include "store/loan_scan.h"
#include "store/stock_file.h"
#include "tasks/account_dialog.h"
#include "tasks/payment_dialog.h"
#include "tasks/payment_dialog_history.h"
#include "tests/support/task_scripts.h"

namespace {

using namespace credora;
using platform::ScriptContext;
using test::FindBy;
using test::RunFromOwner;
namespace res = credora::resources;

constexpr std::size_t kClients = 100000;
constexpr std::size_t kLoans = 1000000;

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

void BM_AccountDialogOpens(benchmark::State& state) {
  // One opening first, so the file has grown to its working size before timing.
  platform::ScriptedUser user;
  user.on(res::account::kDialog, [](ScriptContext& c) { c.escape(); });
  RunFromOwner(user, RunAccountDialog);
  std::size_t clients = 0;
  for (auto _ : state) {
    user.on(res::account::kDialog, [&clients](ScriptContext& c) {
      clients = Accounts().usedCount();
      benchmark::DoNotOptimize(c.shown(res::account::kSurnameBox));
      c.escape();
    });
    RunFromOwner(user, RunAccountDialog);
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
  RunFromOwner(user, RunAccountDialog);
}

void BM_FindTheLastClient(benchmark::State& state) {
  FindIn(state, bench::SampleAccount(kClients - 1));
}
BENCHMARK(BM_FindTheLastClient)->Unit(benchmark::kMillisecond);

void BM_FindNothing(benchmark::State& state) {
  FindIn(state, "999999999");
}
BENCHMARK(BM_FindNothing)->Unit(benchmark::kMillisecond);

// The loan benchmarks compare an old path with a new one on a machine that may be busy with
// other work: each is repeated and reported by its median, the repetitions of all of them
// interleaved (see main), so that a busy spell weighs on both alike.
void SideBySide(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
}

// One client's loans among a million, three ways side by side: the plain reader (every record
// copied into the loan record buffer and compared there), the scan over the mapped file and the
// scan over large reads, each comparing the account field in place.
void BM_ClientLoansThroughTheReader(benchmark::State& state) {
  const std::string account = bench::SampleAccount(kClients - 1);
  std::size_t found = 0;
  for (auto _ : state) {
    std::vector<LoanRecord> loans;
    ReadAllLoans([&](const LoanRecord& record) {
      if (TextEquals(FieldText(record.accountNumber), account) != 0) loans.push_back(record);
      return true;
    });
    found = loans.size();
  }
  state.counters["loans"] = static_cast<double>(found);
}
BENCHMARK(BM_ClientLoansThroughTheReader)->Apply(SideBySide);

void ScanWith(benchmark::State& state, bool (*scan)(int, const AccountKey&, const LoanHit&)) {
  const AccountKey key(bench::SampleAccount(kClients - 1));
  std::size_t found = 0;
  for (auto _ : state) {
    std::vector<LoanRecord> loans;
    const int fd = ::open(DataPath(kLoanFile).c_str(), O_RDONLY | O_CLOEXEC);
    scan(fd, key, [&](const LoanRecord& record, long long) {
      loans.push_back(record);
      return true;
    });
    ::close(fd);
    found = loans.size();
  }
  state.counters["loans"] = static_cast<double>(found);
}

void BM_ClientLoansByMappedScan(benchmark::State& state) {
  ScanWith(state, ScanLoanFile);
}
BENCHMARK(BM_ClientLoansByMappedScan)->Apply(SideBySide);

void BM_ClientLoansByChunkedReads(benchmark::State& state) {
  ScanWith(state, ScanLoanFileByReads);
}
BENCHMARK(BM_ClientLoansByChunkedReads)->Apply(SideBySide);

// As the payment dialog's history list asks for them.
void BM_ClientLoansFromAMillion(benchmark::State& state) {
  std::size_t found = 0;
  for (auto _ : state) found = ClientLoans(bench::SampleAccount(kClients - 1)).size();
  state.counters["loans"] = static_cast<double>(found);
}
BENCHMARK(BM_ClientLoansFromAMillion)->Apply(SideBySide);

// The record a payment rewrites: the last client's latest loan, the last record of the file.
// The sample loans go to the clients in turn, loan i with invoice number 100 + i.
std::string LatestInvoiceOfTheLastClient() {
  const std::size_t client = kClients - 1;
  return std::to_string(100 + (kLoans - 1 - client) / kClients * kClients + client);
}

void BM_LoanLookupThroughTheReader(benchmark::State& state) {
  const std::string account = bench::SampleAccount(kClients - 1);
  const std::string invoice = LatestInvoiceOfTheLastClient();
  long long offset = -1;
  for (auto _ : state) {
    long long at = 0;
    offset = -1;
    ReadAllLoans([&](const LoanRecord& record) {
      if (TextEquals(FieldText(record.invoiceNumber), invoice) != 0 &&
          TextEquals(FieldText(record.accountNumber), account) != 0) {
        offset = at;
        return false;
      }
      at += static_cast<long long>(sizeof record);
      return true;
    });
  }
  if (offset < 0) state.SkipWithError("the loan was not found");
  state.counters["record"] = static_cast<double>(offset / 128);
}
BENCHMARK(BM_LoanLookupThroughTheReader)->Apply(SideBySide);

void BM_LoanLookupByScan(benchmark::State& state) {
  const std::string account = bench::SampleAccount(kClients - 1);
  const std::string invoice = LatestInvoiceOfTheLastClient();
  long long offset = -1;
  for (auto _ : state) {
    const std::optional<FoundLoan> found = FindLoan(invoice, account);
    offset = found ? found->offset : -1;
  }
  if (offset < 0) state.SkipWithError("the loan was not found");
  state.counters["record"] = static_cast<double>(offset / 128);
}
BENCHMARK(BM_LoanLookupByScan)->Apply(SideBySide);

void BM_PaymentFindListsLoans(benchmark::State& state) {
  platform::ScriptedUser user;
  std::size_t rows = 0;
  user.on(res::payment::kDialog, [&](ScriptContext& c) {
    for (auto _ : state) {
      user.on(res::find::kDialog, FindBy(bench::SampleAccount(kClients - 1)));
      c.click(res::payment::kFindButton);
      rows = c.dialog().listRows(res::payment::kHistoryList).size();
    }
    c.escape();
  });
  RunFromOwner(user, RunPaymentDialog);
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_PaymentFindListsLoans)->Apply(SideBySide);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Repetitions interleaved unless the command line says otherwise (a later flag wins).
  std::vector<char*> args(argv, argv + argc);
  char interleaved[] = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleaved);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  SetClock(FixedClock({2006, 10, 6, 9, 30, 0}));
  MakeBranch();
  bench::WriteSampleClients(DataPath(kAccountFile), kClients);
  bench::WriteSampleLoans(DataPath(kLoanFile), kLoans, kClients);
  ProbeAccounts();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // 180 MB of sample data: not left behind in the scratch directory.
  for (const char* file : {kBranchFile, kStockFile, kLogFile, kAccountFile, kLoanFile}) {
    std::remove(DataPath(file).c_str());
  }
  return 0;
}
