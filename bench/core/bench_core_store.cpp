// The client file (100,000 clients, 51 MB) and the loan file (1,000,000 loans, 128 MB): opening
// and scanning, searching against a plain memchr pass, and reading every loan.
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/support/sample_files.h"
#include "convert/amount.h"
#include "convert/text.h"
#include "store/account_file.h"
#include "store/data_dir.h"
#include "store/fast_find.h"
#include "store/loan_file.h"

namespace {

using namespace credora;

constexpr std::size_t kClients = 100000;
constexpr std::size_t kLoans = 1000000;

// The files are written once per run, on first use.
void MakeClientFile() {
  static bool made = false;
  if (made) return;
  made = true;
  bench::WriteSampleClients(DataPath(kAccountFile), kClients);
}

void MakeLoanFile() {
  static bool made = false;
  if (made) return;
  made = true;
  bench::WriteSampleLoans(DataPath(kLoanFile), kLoans, kClients);
}

void BM_AccountOpenAndScan(benchmark::State& state) {
  MakeClientFile();
  AccountFile& file = Accounts();
  for (auto _ : state) {
    if (file.open() != AccountOpen::Ok) state.SkipWithError("open failed");
    file.scan();
    benchmark::DoNotOptimize(file.usedCount());
    state.PauseTiming();
    file.close();
    state.ResumeTiming();
  }
  state.counters["clients"] = static_cast<double>(kClients);
}
BENCHMARK(BM_AccountOpenAndScan)->Unit(benchmark::kMillisecond);

void BM_AccountOpenScanAndClose(benchmark::State& state) {
  MakeClientFile();
  AccountFile& file = Accounts();
  for (auto _ : state) {
    file.open();
    file.scan();
    file.close();
  }
}
BENCHMARK(BM_AccountOpenScanAndClose)->Unit(benchmark::kMillisecond);

// Searches over the whole mapping; state.range(0) picks the text.
void BM_FindText(benchmark::State& state) {
  MakeClientFile();
  AccountFile& file = Accounts();
  file.open();
  file.scan();
  const std::string texts[] = {
      "9912315800089",                     // an ID number no client has: the whole mapping is read
      bench::SampleAccount(kClients - 1),  // the last client's account number
      "THANDIWE",                          // a name whose start every client has
  };
  const std::string& text = texts[state.range(0)];
  state.SetLabel(text);
  for (auto _ : state) benchmark::DoNotOptimize(file.findText(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.mappingSize()));
  file.close();
}
BENCHMARK(BM_FindText)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The yardstick: one memchr pass over the same mapped bytes for a byte that is not there.
void BM_MemchrPass(benchmark::State& state) {
  MakeClientFile();
  AccountFile& file = Accounts();
  file.open();
  file.scan();
  const auto* bytes = reinterpret_cast<const unsigned char*>(&file.slot(0));
  for (auto _ : state) benchmark::DoNotOptimize(std::memchr(bytes, 0xFF, file.mappingSize()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.mappingSize()));
  file.close();
}
BENCHMARK(BM_MemchrPass)->Unit(benchmark::kMillisecond);

double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

// findText and one memchr pass over the same mapping, timed in turn, pair after pair: the median
// of the pairs' ratios holds on a busy machine, where either time alone wanders.
void BM_FindTextAgainstMemchr(benchmark::State& state) {
  MakeClientFile();
  AccountFile& file = Accounts();
  file.open();
  file.scan();
  const auto* bytes = reinterpret_cast<const unsigned char*>(&file.slot(0));
  const std::string texts[] = {"9912315800089", bench::SampleAccount(kClients - 1), "THANDIWE"};
  const std::string& text = texts[state.range(0)];
  state.SetLabel(text);
  std::vector<double> ratios;
  std::vector<double> find;
  std::vector<double> memchrPass;
  for (auto _ : state) {
    for (int pair = 0; pair < 40; ++pair) {
      double start = ThreadMilliseconds();
      benchmark::DoNotOptimize(std::memchr(bytes, 0xFF, file.mappingSize()));
      const double pass = ThreadMilliseconds() - start;
      start = ThreadMilliseconds();
      benchmark::DoNotOptimize(file.findText(text));
      const double found = ThreadMilliseconds() - start;
      memchrPass.push_back(pass);
      find.push_back(found);
      ratios.push_back(found / pass);
    }
  }
  state.counters["findText_ms"] = Median(find);
  state.counters["memchr_ms"] = Median(memchrPass);
  state.counters["ratio"] = Median(ratios);
  file.close();
}
BENCHMARK(BM_FindTextAgainstMemchr)->DenseRange(0, 2)->Iterations(3)->Unit(benchmark::kMillisecond);

// The library search alone, for comparison with the wide search the file uses.
void BM_FindTextLibrarySearch(benchmark::State& state) {
  MakeClientFile();
  AccountFile& file = Accounts();
  file.open();
  file.scan();
  const auto* bytes = reinterpret_cast<const unsigned char*>(&file.slot(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(FindText(0, bytes, file.mappingSize(), "9912315800089"));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.mappingSize()));
  file.close();
}
BENCHMARK(BM_FindTextLibrarySearch)->Unit(benchmark::kMillisecond);

void BM_ReadAllLoans(benchmark::State& state) {
  MakeLoanFile();
  for (auto _ : state) {
    std::size_t count = 0;
    ReadAllLoans([&](const LoanRecord&) {
      ++count;
      return true;
    });
    if (count != kLoans) state.SkipWithError("wrong record count");
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kLoans));
}
BENCHMARK(BM_ReadAllLoans)->Unit(benchmark::kMillisecond);

// As the account report reads it: every record, keeping one client's loans.
void BM_ReadAllLoansSelectingOneClient(benchmark::State& state) {
  MakeLoanFile();
  const std::string account = bench::SampleAccount(4711);
  for (auto _ : state) {
    Amount owed = 0;
    ReadAllLoans([&](const LoanRecord& record) {
      if (TextEquals(FieldText(record.accountNumber), account)) owed += LoadAmount(record.balance);
      return true;
    });
    benchmark::DoNotOptimize(owed);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kLoans));
}
BENCHMARK(BM_ReadAllLoansSelectingOneClient)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The files go in the current directory, which the bench script makes fresh for each run.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Accounts().close();
  std::remove(DataPath(kAccountFile).c_str());
  std::remove(DataPath(kLoanFile).c_str());
  return 0;
}
