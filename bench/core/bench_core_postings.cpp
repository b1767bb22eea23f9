// What a durable posting costs on this disk: a loan, a part payment and a settling payment made
// through the posting module (the journal written and flushed, each data file written and
// flushed, the journal removed), each followed in the same iteration by the bare floor of the
// same posting without a journal: the same bytes written to the same data files (in a copy of
// the folder beside it), each flushed once; and one fdatasync of one small write, the disk's
// unit. Counters: flushes per posting (fsync, fdatasync, msync and folder flushes), the floor's
// flushes and time, and the posting's time as a multiple of the floor's. The folder is the
// working directory, which ./scripts/bench.sh makes fresh under /tmp, on the disk. Times are
// wall-clock: a flush waits for the disk.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "convert/amount.h"
#include "convert/clock.h"
#include "convert/text.h"
#include "store/data_dir.h"
#include "store/journal.h"
#include "store/testing.h"
#include "tasks/postings/loan_posting.h"
#include "tasks/postings/payment_posting.h"
#include "tests/support/folder_state.h"
#include "tests/support/posting_scenarios.h"

namespace {

using namespace credora;

enum class Kind { kLoan, kPartPayment, kSettlingPayment };

// The files of the posting scenarios, loaded as the dialogs load them; client 12000041 (slot
// 0) has no loan.
void Start() {
  test::FolderState files = test::EmptyFolderState();
  for (const auto& [name, bytes] : test::PostingStartFolder()) files[name] = bytes;
  test::WriteFolderState(DataDirectoryPath(), files);
  if (!test::LoadStoreAsDialogsDo()) std::abort();
}

// A loan of 1000 at 30 % over three months to client 12000041, as the loan dialog posts it.
LoanRecord Lend() {
  const LoanPosted posted = PostLoan(
      {0, "12000041", "1000", "30", " 1300.00", " 433.00", 3, "20061006", "20070115", "28112006"});
  if (!posted.result.done()) std::abort();
  return posted.loan;
}

// A payment on that loan as the payment dialog shows it: the installment, or the balance.
LoanRecord Pay(const LoanRecord& loan, bool settling) {
  const std::string minimum = FormatAmount(LoadAmount(loan.installment));
  const std::string maximum = FormatAmount(LoadAmount(loan.balance));
  const PaymentPosted posted =
      PostPayment({0, minimum, maximum, settling ? maximum : minimum,
                   std::string(FieldText(loan.invoiceNumber)), FormatLong(MonthsLeft(loan)),
                   std::string(FieldText(loan.dueDate))});
  if (!posted.result.done()) std::abort();
  return posted.loan;
}

// Brings the client to where the posting of `kind` can be made; gives the loan to pay on.
std::optional<LoanRecord> Prepare(Kind kind, std::optional<LoanRecord>& owing) {
  if (kind == Kind::kLoan) {
    if (owing) Pay(*owing, true);
    owing.reset();
    return std::nullopt;
  }
  if (owing) Pay(*owing, true);
  owing = Lend();
  return owing;
}

void Post(Kind kind, std::optional<LoanRecord>& owing) {
  switch (kind) {
    case Kind::kLoan:
      owing = Lend();
      return;
    case Kind::kPartPayment:
      owing = Pay(*owing, false);
      return;
    case Kind::kSettlingPayment:
      Pay(*owing, true);
      owing.reset();
      return;
  }
}

struct Probe {
  std::size_t flushes = 0;
  std::vector<FileChange> changes;  // what the posting wrote, from its journal
};

// One posting of `kind` with its file operations watched: how many flushes it makes, and the
// changes its journal holds.
Probe ProbePosting(Kind kind) {
  Start();
  std::optional<LoanRecord> owing;
  Prepare(kind, owing);
  Probe probe;
  std::string journal;
  SetFileOperationHook([&](const file_ops::Step& step) {
    if (file_ops::IsFlush(step.operation)) ++probe.flushes;
    if (step.operation == file_ops::Operation::kWrite && journal.empty() &&
        std::string_view(step.path).ends_with(".tmp")) {
      journal.assign(static_cast<const char*>(step.data), step.size);
    }
    return 0;
  });
  Post(kind, owing);
  SetFileOperationHook({});
  const std::optional<Journal> decoded = DecodeJournal(journal);
  if (!decoded) std::abort();
  probe.changes = decoded->changes;
  return probe;
}

// The same bytes into the same files without a journal, in a copy of the folder beside it on
// the same disk: each file opened, written, flushed and closed once.
bool WriteBare(const std::string& folder, const std::vector<FileChange>& changes) {
  bool written = true;
  for (const FileChange& change : changes) {
    const std::string path = folder + "/" + DataFileName(change.file);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    written = written && fd >= 0 &&
              ::pwrite(fd, change.after.data(), change.after.size(), change.offset) ==
                  static_cast<ssize_t>(change.after.size()) &&
              ::fdatasync(fd) == 0;
    if (fd >= 0) ::close(fd);
  }
  return written;
}

using Clock = std::chrono::steady_clock;

// Each iteration makes the posting and then the bare floor of the same bytes, so that both
// meet the disk in the same state; the iteration's time is the posting's, the floor's is a
// counter beside it.
void BM_Posting(benchmark::State& state, Kind kind) {
  const Probe probe = ProbePosting(kind);
  const std::string floor = "floor";
  std::filesystem::create_directory(floor);
  test::WriteFolderState(floor, test::PostingStartFolder());
  Start();
  std::optional<LoanRecord> owing;
  Clock::duration posting{};
  Clock::duration bare{};
  for (auto _ : state) {
    Prepare(kind, owing);
    const Clock::time_point began = Clock::now();
    Post(kind, owing);
    const Clock::time_point posted = Clock::now();
    if (!WriteBare(floor, probe.changes)) state.SkipWithError("the bare write failed");
    bare += Clock::now() - posted;
    posting += posted - began;
    state.SetIterationTime(std::chrono::duration<double>(posted - began).count());
  }
  const auto milliseconds = [&state](Clock::duration total) {
    return std::chrono::duration<double, std::milli>(total).count() /
           static_cast<double>(state.iterations());
  };
  state.counters["flushes"] = static_cast<double>(probe.flushes);
  state.counters["floor_flushes"] = static_cast<double>(probe.changes.size());
  state.counters["floor_ms"] = milliseconds(bare);
  state.counters["x_floor"] = milliseconds(posting) / milliseconds(bare);
}

// The disk's unit: 128 bytes written over and flushed.
void BM_OneFlush(benchmark::State& state) {
  Start();
  const int fd = ::open(DataPath(kLoanFile).c_str(), O_WRONLY | O_CLOEXEC);
  const std::string bytes(128, 'x');
  for (auto _ : state) {
    if (::pwrite(fd, bytes.data(), bytes.size(), 0) != 128 || ::fdatasync(fd) != 0) {
      state.SkipWithError("the write failed");
    }
  }
  ::close(fd);
}

// What the journal alone costs, made as a posting makes it: a file of 2 KB written under a
// temporary name and flushed, renamed, the folder flushed; then removed and the folder flushed.
void BM_JournalAlone(benchmark::State& state) {
  const std::string bytes(2048, 'j');
  const auto syncFolder = [] {
    const int folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = folder >= 0 && ::fsync(folder) == 0;
    if (folder >= 0) ::close(folder);
    return synced;
  };
  for (auto _ : state) {
    const int fd = ::open("JOURNL.dat.tmp", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    const bool made =
        fd >= 0 &&
        ::pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()) &&
        ::fdatasync(fd) == 0 && ::close(fd) == 0 && ::rename("JOURNL.dat.tmp", "JOURNL.dat") == 0 &&
        syncFolder() && ::unlink("JOURNL.dat") == 0 && syncFolder();
    if (!made) state.SkipWithError("the journal could not be made");
  }
  state.counters["flushes"] = 3;
}

BENCHMARK_CAPTURE(BM_Posting, loan, Kind::kLoan)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Posting, part_payment, Kind::kPartPayment)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Posting, settling_payment, Kind::kSettlingPayment)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JournalAlone)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneFlush)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  SetClock(FixedClock({2006, 10, 6, 9, 30, 0}));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ResetStoreForTests();
  return 0;
}
