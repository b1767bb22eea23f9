// The fault sweep: every posting has each of its file operations fail in turn, with EIO and,
// where the operation can run out of room, ENOSPC; and once more with the disk failing for good
// from that operation on (every later operation EIO too, so that neither the roll-back mark nor
// the taking back can be written). Then:
// - what the user was told is compared with the files as the next start leaves them: a success
//   must be on disk whole, a failure must have changed nothing;
// - in the same run, with the disk sound again, the user tries the same posting once more: it
//   must then be on disk exactly once;
// - the records the program holds in memory must match the files after a failure (once taken
//   back, when a journal is left to do so).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "store/account_file.h"
#include "store/branch_file.h"
#include "store/data_dir.h"
#include "store/stock_file.h"
#include "tests/support/record_bytes.h"
#include "tools/sweeps/sweep_support.h"
#include "tools/sweeps/sweeps.h"

namespace credora::sweeps {
namespace {

using file_ops::Operation;

struct Fault {
  const char* name;
  int error;
  bool lasting;  // every later operation fails as well
};

constexpr Fault kEio = {"EIO", EIO, false};
constexpr Fault kEnospc = {"ENOSPC", ENOSPC, false};
constexpr Fault kDiskGone = {"EIO from here on", EIO, true};

// The faults an operation of this kind is swept with.
std::vector<Fault> FaultsOf(Operation operation) {
  const bool takesRoom = operation == Operation::kOpen || operation == Operation::kWrite ||
                         operation == Operation::kTruncate;
  if (takesRoom) return {kEio, kEnospc, kDiskGone};
  return {kEio, kDiskGone};
}

struct Counts {
  std::size_t runs = 0;
  std::size_t toldDone = 0;
  std::size_t toldFailed = 0;
  std::size_t successNotOnDisk = 0;       // told done, the files after a restart are not as after
  std::size_t failedButStood = 0;         // told failed, the posting stands after a restart
  std::size_t failedButStoodLasting = 0;  // of them, with the disk failing on
  std::size_t inconsistent = 0;           // a mixture, or findings of the integrity check
  std::size_t memoryDisagrees = 0;  // after a failure, the records in memory are not the files
  std::size_t retryNotExactlyOnce = 0;

  void add(const Counts& o) {
    runs += o.runs;
    toldDone += o.toldDone;
    toldFailed += o.toldFailed;
    successNotOnDisk += o.successNotOnDisk;
    failedButStood += o.failedButStood;
    failedButStoodLasting += o.failedButStoodLasting;
    inconsistent += o.inconsistent;
    memoryDisagrees += o.memoryDisagrees;
    retryNotExactlyOnce += o.retryNotExactlyOnce;
  }
};

// Whether the branch and stock records in memory, and the client file's mapping, are what the
// files hold.
bool MemoryMatchesFiles(const FolderState& files) {
  using test::Bytes;
  const std::string branch = files.at(kBranchFile).value_or(std::string(sizeof(BranchRecord), 0));
  const std::string stock = files.at(kStockFile).value_or(std::string(sizeof(StockRecord), 0));
  if (Bytes(Branch()) != branch || Bytes(Stock()) != stock) return false;
  const AccountFile& accounts = Accounts();
  if (!accounts.isOpen()) return true;
  return files.at(kAccountFile) == Bytes(&accounts.slot(0), accounts.mappingSize());
}

// The posting run with the fault at operation k; returns whether it was told done.
bool PostWithFault(const PostingScenario& scenario, std::size_t k, const Fault& fault) {
  FileOperationScript script;
  if (fault.lasting) {
    script.failWhen(
        [number = std::size_t{0}, k](const file_ops::Step&) mutable { return ++number >= k; },
        fault.error);
  } else {
    script.failAt(k, fault.error);
  }
  return scenario.post().done();
}

void Run(const SweepFolder& folder, const PostingScenario& scenario, const CleanRun& run,
         std::size_t k, const Fault& fault, Counts& counts) {
  const auto say = [&](const char* what) {
    std::printf("  %s, %s at step %zu (%s): %s\n", scenario.name, fault.name, k,
                file_ops::OperationName(run.steps[k - 1].operation), what);
  };
  // Told, and the program carrying on.
  if (!StartScenario(folder)) {
    ++counts.inconsistent;
    return;
  }
  const bool done = PostWithFault(scenario, k, fault);
  ++counts.runs;
  ++(done ? counts.toldDone : counts.toldFailed);
  // After a failure the records in memory must be the files; if a journal is left to take
  // the posting back (the disk failing on), the files as they will be once it is.
  const FolderState now = folder.read();
  if (!done && !MemoryMatchesFiles(now.at(kJournalFile) ? run.before : now)) {
    ++counts.memoryDisagrees;
    say("the records in memory are not the files");
  }
  const FolderState& left = now;

  // The user tries again in the same run, the disk sound again (a few times, while told it
  // failed): the posting must then be on disk exactly once.
  if (!done) {
    bool retried = false;
    for (int attempt = 0; attempt < 3 && !retried; ++attempt) retried = scenario.post().done();
    const Recovery afterRetry = RecoverAsAtStart(folder);
    if (!retried || !afterRetry.sound() || LandingOf(afterRetry.files, run) != Landing::kAfter) {
      ++counts.retryNotExactlyOnce;
      say(retried ? "tried again: not on disk exactly once" : "tried again: failed three times");
      if (!afterRetry.findings.empty()) std::printf("%s", afterRetry.findings.c_str());
    }
  }

  // Or the program is started again instead.
  folder.write(left);
  const Recovery recovery = RecoverAsAtStart(folder);
  const Landing landing = LandingOf(recovery.files, run);
  if (!recovery.sound() || landing == Landing::kMixture) {
    ++counts.inconsistent;
    say(LandingName(landing));
    if (!recovery.findings.empty()) std::printf("%s", recovery.findings.c_str());
  }
  if (done && landing != Landing::kAfter) {
    ++counts.successNotOnDisk;
    say("told done, yet not on disk");
  }
  if (!done && landing == Landing::kAfter) {
    ++counts.failedButStood;
    if (fault.lasting) ++counts.failedButStoodLasting;
  }
}

std::string Stood(const Counts& counts) {
  return Figure(counts.failedButStood) + " (" + Figure(counts.failedButStoodLasting) + ")";
}

std::vector<std::string> Row(std::string name, std::string steps, const Counts& c) {
  return {std::move(name),
          std::move(steps),
          Figure(c.runs),
          Figure(c.toldDone),
          Figure(c.toldFailed),
          Figure(c.successNotOnDisk),
          Figure(c.inconsistent),
          Figure(c.memoryDisagrees),
          Stood(c),
          Figure(c.retryNotExactlyOnce)};
}

}  // namespace

std::size_t RunFaultSweep(const SweepOptions& options) {
  Table table({"posting", "steps", "runs", "told done", "told failed", "success not on disk",
               "inconsistent", "memory not the files",
               "told failed, stood after restart (disk failing on)", "retry not exactly once"});
  Counts total;
  const bool swept = SweepScenarios(
      options.folder,
      "Fault sweep: each file operation fails in turn (EIO; ENOSPC where room is taken; EIO "
      "from there on)",
      [&](const SweepFolder& folder, const PostingScenario& scenario, const CleanRun& run) {
        Counts counts;
        for (std::size_t k = 1; k <= run.steps.size(); ++k) {
          for (const Fault& fault : FaultsOf(run.steps[k - 1].operation)) {
            Run(folder, scenario, run, k, fault, counts);
          }
        }
        total.add(counts);
        table.add(Row(scenario.name, Figure(run.steps.size()), counts));
      },
      total.inconsistent);
  if (!swept) return 1;
  table.add(Row("all", "", total));
  table.print();
  std::printf(
      "\nfault sweep: %zu runs, %zu failures reported as success, %zu inconsistent, %zu with "
      "memory not the files, %zu told failed yet standing after a restart (%zu of them with the "
      "disk failing on), %zu retries not on disk exactly once\n\n",
      total.runs, total.successNotOnDisk, total.inconsistent, total.memoryDisagrees,
      total.failedButStood, total.failedButStoodLasting, total.retryNotExactlyOnce);
  return total.successNotOnDisk + total.inconsistent + total.memoryDisagrees +
         total.retryNotExactlyOnce;
}

}  // namespace credora::sweeps
