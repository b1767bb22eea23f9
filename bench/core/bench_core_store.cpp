// The client file (100,000 clients, 51 MB) and the loan file (1,000,000 loans, 128 MB): opening
// and scanning, searching against a plain memchr pass, and reading every loan.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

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

std::string Digits(std::mt19937& random, std::size_t n) {
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text += static_cast<char>('0' + random() % 10);
  return text;
}

std::string ClientAccount(std::size_t i) {
  return "12" + PadWithZeros(std::to_string(i), 6);
}

// Clients whose fields look like real ones: digits in the numbers, names, addresses.
void MakeClientFile() {
  static bool made = false;
  if (made) return;
  made = true;
  std::mt19937 random(7);
  const char* const surnames[] = {"DLAMINI", "NAIDOO", "MOKOENA", "SMITH", "VAN DER MERWE"};
  std::ofstream out(DataPath(kAccountFile), std::ios::binary | std::ios::trunc);
  for (std::size_t i = 0; i < kClients; ++i) {
    AccountRecord record{};
    SetFieldText(record.accountNumber, ClientAccount(i));
    SetFieldText(record.idNumber, Digits(random, 13));
    SetFieldText(record.surname, surnames[i % 5]);
    SetFieldText(record.clientName, "THANDI");
    SetFieldText(record.address1, std::to_string(random() % 500) + " Main Road");
    SetFieldText(record.suburb, "SOWETO");
    SetFieldText(record.city, "JOHANNESBURG");
    SetFieldText(record.telephone, "011" + Digits(random, 7));
    SetFieldText(record.cellNumber, "08" + Digits(random, 8));
    SetFieldText(record.bank, "FIRST BANK");
    SetFieldText(record.cardNumber, Digits(random, 16));
    SetFieldText(record.kin1, "SIPHO");
    SetFieldText(record.kin1Telephone, "012" + Digits(random, 7));
    MarkUsed(record);
    out.write(reinterpret_cast<const char*>(&record), sizeof record);
  }
}

void MakeLoanFile() {
  static bool made = false;
  if (made) return;
  made = true;
  std::ofstream out(DataPath(kLoanFile), std::ios::binary | std::ios::trunc);
  for (std::size_t i = 0; i < kLoans; ++i) {
    LoanRecord record{};
    SetFieldText(record.accountNumber, ClientAccount(i % kClients));
    SetFieldText(record.invoiceNumber, std::to_string(i));
    SetFieldText(record.startDate, "20261206");
    SetFieldText(record.endDate, "20270606");
    SetFieldText(record.dueDate, "28012027");
    SetMonthsLeft(record, 6);
    StoreAmount(record.loanAmount, 1000.0L);
    StoreAmount(record.balance, 1150.0L);
    std::memcpy(record.lineEnd, "\r\n", 2);
    out.write(reinterpret_cast<const char*>(&record), sizeof record);
  }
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
      "9912315800089",              // an ID number no client has: the whole mapping is read
      ClientAccount(kClients - 1),  // the last client's account number
      "THANDIWE",                   // a name whose start every client has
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
  const std::string account = ClientAccount(4711);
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
