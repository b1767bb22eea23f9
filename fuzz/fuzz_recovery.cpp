// Any data folder, the journal and its temporary included (fuzz/recovery_input.h), recovered as
// the start of the program recovers it:
// - no crash, no read past a buffer;
// - afterwards neither the journal nor its temporary is left, unless recovery said it could
//   not finish;
// - the files are what the journal says: every change made again when it stands, the marked
//   ones taken back last first when it is marked, none when it is no journal; then a loan file
//   cut to whole records and a log cut after its last complete line;
// - a second recovery makes no file operation and changes no byte.
// Inputs whose journal reaches beyond 1 MiB into a file are skipped: recovery handles them the
// same way, but the files it would make are too large to compare at fuzzing speed.
#include <dirent.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/recovery_input.h"
#include "store/data_dir.h"
#include "store/journal.h"
#include "store/recovery.h"
#include "store/testing.h"

using namespace credora;

namespace {

using Files = std::map<std::string, std::optional<std::string>>;

constexpr long long kFarthest = 1 << 20;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_recovery: %s\n", what);
  std::abort();
}

// Gives the journal the body length and checksums its body needs, and a valid mark check when
// it carries the roll-back tag.
void Seal(std::string& journal) {
  constexpr std::size_t kMinimum = kJournalHeaderSize + kJournalMarkSize;
  if (journal.size() < kMinimum || journal.size() - kMinimum > 0xffffffffu) return;
  const auto body = static_cast<std::uint32_t>(journal.size() - kMinimum);
  for (int i = 0; i < 4; ++i) journal[12 + i] = static_cast<char>((body >> (8 * i)) & 0xff);
  const std::uint64_t checksum = Fnv1a64(std::string_view(journal).substr(kJournalHeaderSize, body),
                                         Fnv1a64(std::string_view(journal).substr(8, 8)));
  for (int i = 0; i < 8; ++i) journal[16 + i] = static_cast<char>((checksum >> (8 * i)) & 0xff);
  const std::size_t mark = journal.size() - kJournalMarkSize;
  if (journal.compare(mark, 4, "UNDO") != 0) return;
  std::uint32_t count = 0;
  for (int i = 0; i < 4; ++i) {
    count |= static_cast<std::uint32_t>(static_cast<unsigned char>(journal[mark + 4 + i]))
             << (8 * i);
  }
  journal.replace(mark, kJournalMarkSize, EncodeRollBackMark(journal, count));
}

bool WithinReach(const Journal& journal) {
  for (const FileChange& change : journal.changes) {
    if (change.offset > kFarthest || change.lengthAfter > kFarthest ||
        change.lengthBefore > kFarthest) {
      return false;
    }
  }
  return true;
}

// `bytes` written at `offset` of the file, then its length made `length`, as one change does.
void Write(std::optional<std::string>& file, long long offset, const std::string& bytes,
           long long length) {
  std::string content = file.value_or("");
  const auto at = static_cast<std::size_t>(offset);
  if (!bytes.empty()) {
    if (content.size() < at + bytes.size()) content.resize(at + bytes.size(), '\0');
    content.replace(at, bytes.size(), bytes);
  }
  content.resize(static_cast<std::size_t>(length), '\0');
  file = content;
}

// The folder as recovery must leave it.
Files Expected(Files files, const std::optional<Journal>& journal) {
  if (journal) {
    const auto& changes = journal->changes;
    if (journal->rollBack) {
      for (std::uint32_t i = *journal->rollBack; i-- > 0;) {
        std::optional<std::string>& file = files[DataFileName(changes[i].file)];
        if (changes[i].lengthBefore < 0) {
          file.reset();
        } else {
          Write(file, changes[i].offset, changes[i].before, changes[i].lengthBefore);
        }
      }
    } else {
      for (const FileChange& change : changes) {
        Write(files[DataFileName(change.file)], change.offset, change.after, change.lengthAfter);
      }
    }
  }
  files[kJournalFile].reset();
  files["JOURNL.dat.tmp"].reset();
  if (std::optional<std::string>& loans = files[kLoanFile]) {
    loans->resize(loans->size() - loans->size() % 128);
  }
  if (std::optional<std::string>& log = files[kLogFile]; log && !log->empty()) {
    const std::size_t end = log->rfind("\r\n");
    log->resize(end == std::string::npos ? 0 : end + 2);
  }
  return files;
}

Files ReadFiles() {
  Files files;
  for (const char* name : recovery_input::kNames) {
    std::ifstream in(DataPath(name), std::ios::binary);
    files[name] = in ? std::optional<std::string>(std::string((std::istreambuf_iterator<char>(in)),
                                                              std::istreambuf_iterator<char>()))
                     : std::nullopt;
  }
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  recovery_input::Folder input =
      recovery_input::Decode(std::string_view(reinterpret_cast<const char*>(data), size));
  std::optional<std::string>& journalBytes = input.files[recovery_input::kJournalIndex];
  if (journalBytes && input.seal) Seal(*journalBytes);
  const std::optional<Journal> journal = journalBytes ? DecodeJournal(*journalBytes) : std::nullopt;
  if (journal && !WithinReach(*journal)) return 0;

  fuzz_support::UsePrivateDirectory();
  Files before;
  for (std::size_t i = 0; i < recovery_input::kFiles; ++i) {
    const char* name = recovery_input::kNames[i];
    before[name] = input.files[i];
    if (input.files[i]) {
      fuzz_support::WriteDataFile(name,
                                  reinterpret_cast<const std::uint8_t*>(input.files[i]->data()),
                                  input.files[i]->size());
    } else {
      fuzz_support::RemoveDataFile(name);
    }
  }

  const RecoveryReport report = RecoverPostings();
  using Kind = RecoveryReport::Journal;
  const Kind expectedKind = !journalBytes       ? Kind::kNone
                            : !journal          ? Kind::kDiscarded
                            : journal->rollBack ? Kind::kRolledBack
                                                : Kind::kRolledForward;
  if (report.journal != expectedKind) Fail("recovery took the journal for something else");
  const Files after = ReadFiles();
  if (!report.completed) return 0;  // it said so: what it found is left for the next run
  if (after != Expected(before, journal)) Fail("the files are not what the journal says");

  FileOperationScript second;
  const RecoveryReport again = RecoverPostings();
  if (!again.completed || again.journal != Kind::kNone || second.operations() != 0) {
    Fail("a second recovery did something");
  }
  if (ReadFiles() != after) Fail("a second recovery changed a byte");
  return 0;
}
