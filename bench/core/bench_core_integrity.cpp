// The integrity check of a large folder (100,000 clients, 1,000,000 loans, their 1,900,000 log
// lines): clean, and with every loan still owing so that most of them are findings; next to a
// plain read of the same bytes.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/peak_memory.h"
#include "bench/support/sample_files.h"
#include "convert/amount.h"
#include "convert/text.h"
#include "store/data_dir.h"
#include "store/integrity_check.h"
#include "store/records.h"
#include "tests/support/sample_records.h"

namespace {

using namespace credora;

constexpr std::size_t kClients = 100000;
constexpr std::size_t kLoansPerClient = 10;
constexpr std::size_t kLoans = kClients * kLoansPerClient;

template <typename Record>
void Write(std::ofstream& out, const Record& record) {
  out.write(reinterpret_cast<const char*>(&record), sizeof record);
}

// Every client has ten loans in turn; all but the last are paid off, and the last is paid off
// for every other client. Each loan and each last payment has its log line.
void WriteCleanFolder(const std::string& folder) {
  std::filesystem::create_directories(folder);
  std::ofstream clients(folder + "/" + kAccountFile, std::ios::binary | std::ios::trunc);
  for (std::size_t i = 0; i < kClients; ++i) {
    AccountRecord client{};
    SetFieldText(client.accountNumber, bench::SampleAccount(i));
    SetFieldText(client.idNumber, "8001015009087");
    SetFieldText(client.surname, "DLAMINI");
    SetFieldText(client.clientName, "THANDI");
    client.activeLoan = i % 2 == 0 ? 1 : 0;
    MarkUsed(client);
    Write(clients, client);
  }
  const std::string freeSlots(kClients / 10 * sizeof(AccountRecord), '\0');
  clients.write(freeSlots.data(), static_cast<std::streamsize>(freeSlots.size()));

  std::ofstream loans(folder + "/" + kLoanFile, std::ios::binary | std::ios::trunc);
  std::ofstream log(folder + "/" + kLogFile, std::ios::binary | std::ios::trunc);
  for (std::size_t n = 0; n < kLoans; ++n) {
    const std::size_t client = n % kClients;
    const bool owing = n / kClients == kLoansPerClient - 1 && client % 2 == 0;
    const std::string account = bench::SampleAccount(client);
    const std::string invoice = std::to_string(n + 1);
    Write(loans, test::MakeLoan({account, invoice, "20061006", "20070115", "28122006", invoice,
                                 owing ? 2 : 0, 1000, 30, owing ? 867.0L : 0.0L,
                                 owing ? 433.5L : 0.0L, 100}));
    log << account << ',' << invoice << ",M JONES,06102006,10:00:00\r\n";
    log << invoice << ',' << account << ",M JONES,28112006,11:00:00\r\n";
  }

  BranchRecord branch{};
  SetFieldText(branch.shiftConsultant, "M JONES");
  branch.shiftInProgress = 1;
  SetFieldText(branch.accountCounter, std::to_string(kClients));
  SetFieldText(branch.invoiceCounter, std::to_string(kLoans + 1));
  SetFieldText(branch.receiptCounter, std::to_string(kLoans));
  SetFieldText(branch.branchNumber, "12");
  std::ofstream(folder + "/" + kBranchFile, std::ios::binary)
      << std::string(reinterpret_cast<const char*>(&branch), sizeof branch);
  StockRecord stock{};
  StoreAmount(stock.unitsOnHand, 100000);
  StoreAmount(stock.openingStock, 100000);
  std::ofstream(folder + "/" + kStockFile, std::ios::binary)
      << std::string(reinterpret_cast<const char*>(&stock), sizeof stock);
}

const std::string& CleanFolder() {
  static const std::string folder = [] {
    const std::string path = std::filesystem::absolute("clean").string();
    WriteCleanFolder(path);
    return path;
  }();
  return folder;
}

// The benchmarks' sample files, where every loan still owes: 900,000 loans that are not their
// client's latest, none logged, no branch or stock record.
const std::string& OwingFolder() {
  static const std::string folder = [] {
    const std::string path = std::filesystem::absolute("owing").string();
    std::filesystem::create_directories(path);
    bench::WriteSampleClients(path + "/" + kAccountFile, kClients);
    bench::WriteSampleLoans(path + "/" + kLoanFile, kLoans, kClients);
    std::ofstream(path + "/" + kLogFile, std::ios::binary);
    return path;
  }();
  return folder;
}

std::uint64_t FolderBytes(const std::string& folder) {
  std::uint64_t bytes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    bytes += entry.file_size();
  }
  return bytes;
}

void RunCheck(benchmark::State& state, const std::string& folder) {
  std::size_t problems = 0;
  for (auto _ : state) problems = CountProblems(CheckIntegrity(folder));
  state.counters["problems"] = static_cast<double>(problems);
  state.counters["peak_MB"] = bench::PeakResidentMegabytes();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * FolderBytes(folder)));
}

void BM_CheckCleanFolder(benchmark::State& state) {
  RunCheck(state, CleanFolder());
}
BENCHMARK(BM_CheckCleanFolder)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CheckFolderOfFindings(benchmark::State& state) {
  RunCheck(state, OwingFolder());
}
BENCHMARK(BM_CheckFolderOfFindings)->Unit(benchmark::kMillisecond)->Iterations(3);

// The yardstick: reading the clean folder's files in pieces of 128 KiB, doing nothing else.
void BM_ReadCleanFolder(benchmark::State& state) {
  const std::string& folder = CleanFolder();
  std::vector<char> piece(128 * 1024);
  for (auto _ : state) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
      while (::read(fd, piece.data(), piece.size()) > 0) {
      }
      ::close(fd);
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * FolderBytes(folder)));
}
BENCHMARK(BM_ReadCleanFolder)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  // The folders go in the current directory, which the bench script makes fresh for each run.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all("clean", ignored);
  std::filesystem::remove_all("owing", ignored);
  return 0;
}
