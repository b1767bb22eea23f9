// Seeds of the recovery fuzzer (fuzz/fuzz_recovery.cpp) from real postings: each posting stopped
// with its journal standing, once before it changed a data file and once half-way; a loan whose
// journal was marked for taking back and could not be taken back; and torn tails of the loan
// file and the log. The client file is cut to its used slots and one free one, so the seeds
// stay small; recovery lengthens it again as the journal says.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/recovery_input.h"
#include "store/data_dir.h"
#include "tools/sweeps/sweep_support.h"
#include "tools/sweeps/sweeps.h"

namespace credora::sweeps {
namespace {

constexpr int kStopped = 86;
constexpr std::size_t kKeptSlots = 3;

bool WriteSeed(const std::string& folder, const std::string& name, const FolderState& files,
               bool seal) {
  recovery_input::Folder input;
  input.seal = seal;
  for (std::size_t i = 0; i < recovery_input::kFiles; ++i) {
    const auto found = files.find(recovery_input::kNames[i]);
    if (found != files.end()) input.files[i] = found->second;
  }
  if (std::optional<std::string>& clients = input.files[recovery_input::kFiles - 1]) {
    clients->resize(std::min(clients->size(), kKeptSlots * 512));
  }
  std::string bytes;
  if (!recovery_input::Encode(input, bytes)) return false;
  std::ofstream out(folder + "/" + name, std::ios::binary | std::ios::trunc);
  out << bytes;
  std::printf("%s/%s: %zu bytes\n", folder.c_str(), name.c_str(), bytes.size());
  return static_cast<bool>(out);
}

// The folder the scenario leaves when stopped before its `k`th file operation.
FolderState StoppedAt(const SweepFolder& folder, const PostingScenario& scenario, std::size_t k) {
  StartScenario(folder);
  test::ExitCodeOfChild([&scenario, k] {
    FileOperationScript script;
    script.crashAt(k, [] { ::_exit(kStopped); });
    scenario.post();
  });
  return folder.read();
}

}  // namespace

std::size_t WriteRecoverySeeds(const SweepOptions& options) {
  const std::string target = options.folder;
  SweepFolder folder(std::filesystem::temp_directory_path().string());
  if (!folder.made()) return 1;
  std::size_t failures = 0;
  // The journal is written, flushed, renamed and the folder flushed in the first six
  // operations; the seventh is the first on a data file.
  constexpr std::size_t kFirstDataStep = 7;
  for (const char* name : {"loan", "settling payment", "new client", "shift end"}) {
    const PostingScenario& scenario = test::Scenario(name);
    const CleanRun run = RunClean(folder, scenario);
    std::string file = name;
    for (char& c : file) c = c == ' ' ? '_' : c;
    failures +=
        !WriteSeed(target, "standing_" + file, StoppedAt(folder, scenario, kFirstDataStep), false);
    failures +=
        !WriteSeed(target, "half_" + file,
                   StoppedAt(folder, scenario, (kFirstDataStep + run.steps.size()) / 2), false);
  }
  // A loan whose branch write keeps failing: the journal stays, marked for taking back.
  StartScenario(folder);
  {
    FileOperationScript script;
    script.failWhen(IsWriteOf(kBranchFile), EIO);
    test::Scenario("loan").post();
  }
  failures += !WriteSeed(target, "marked_loan", folder.read(), true);
  // Torn tails outside a posting, and no journal.
  FolderState torn = test::PostingStartFolder();
  *torn[kLoanFile] += std::string(50, 'x');
  *torn[kLogFile] += "12000041,17,M JO";
  failures += !WriteSeed(target, "torn_tails", torn, false);
  return failures;
}

}  // namespace credora::sweeps
