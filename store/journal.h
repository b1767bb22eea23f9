// The posting journal, JOURNL.dat: before a posting touches its first data file, every change
// it is about to make is written here whole and flushed; the changes are then made, and the
// journal removed. A journal found at start belongs to a posting that was cut off, and holds
// enough to finish it or to take it back (store/recovery.h).
//
// Each change holds absolute bytes, never an increment, so making it twice is making it once.
// Each also holds what it replaces, so it can be taken back exactly.
//
// Byte layout, every number little-endian:
//
//   header   0  8  magic "CREDJRNL"
//            8  2  version, 1
//           10  2  reserved, 0
//           12  4  body length B
//           16  8  FNV-1a-64 over header bytes 8..15 and the body
//   body    24  4  number of changes N, 1 to 16
//                  N times:
//                    1  data file (1 BRANCH, 2 STOCKF, 3 LOGFLE, 4 ACCFLE, 5 TRNSFL)
//                    3  reserved, 0
//                    8  offset: where `after` is written
//                    8  length before: -1 when the file did not exist
//                    8  length after: the file's length once the change is made
//                    4  size of `after`, then its bytes
//                    4  size of `before`, then its bytes: what rolling forward overwrites or
//                       cuts off, from the offset on
//   mark  24+B 16  the roll-back mark: zero while the posting stands. Set in place when a
//                  posting fails half-way: tag "UNDO", 4 bytes: how many leading changes are
//                  to be taken back, 8 bytes: FNV-1a-64 over tag, count and the body checksum.
//
// The file is exactly 24 + B + 16 bytes long. A file of any other length, or with a wrong
// magic, version, length or checksum, is no journal: it was never completed, and since no data
// file is touched before the journal is complete, nothing was changed. A mark that is neither
// zero nor valid was cut off while being set, before anybody was told of the failure; the
// posting then stands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace credora {

enum class DataFile : std::uint8_t { kBranch = 1, kStock = 2, kLog = 3, kAccount = 4, kLoan = 5 };
const char* DataFileName(DataFile file);

// One change of a posting to one data file.
struct FileChange {
  DataFile file = DataFile::kBranch;
  long long offset = 0;
  long long lengthBefore = -1;  // -1: the file did not exist
  long long lengthAfter = 0;
  std::string after;
  std::string before;
};

struct Journal {
  std::vector<FileChange> changes;
  // None: the posting stands and is rolled forward. Otherwise the number of leading changes
  // that were, perhaps, made before the posting failed; they are taken back, last first.
  std::optional<std::uint32_t> rollBack;
};

inline constexpr std::size_t kJournalHeaderSize = 24;
inline constexpr std::size_t kJournalMarkSize = 16;
inline constexpr std::size_t kJournalMaxChanges = 16;
inline constexpr std::size_t kJournalMaxBytes = 1 << 20;       // of `after` or `before`
inline constexpr long long kJournalMaxOffset = 1LL << 40;      // of an offset or a length
inline constexpr std::size_t kJournalMaxFileSize = 40u << 20;  // all of the above, rounded

std::uint64_t Fnv1a64(std::string_view bytes, std::uint64_t hash = 0xcbf29ce484222325ULL);

// The journal of these changes, with a zero mark. The changes must keep the limits above.
std::string EncodeJournal(const std::vector<FileChange>& changes);
// The 16 bytes of the mark that has the first `count` changes of `journal` taken back; they
// go at the journal's last 16 bytes.
std::string EncodeRollBackMark(std::string_view journal, std::uint32_t count);
// The journal these bytes hold, or none when they are no complete journal. Never reads past
// the bytes given.
std::optional<Journal> DecodeJournal(std::string_view bytes);

// The journal file of the data folder (kJournalFile).
enum class JournalWrite {
  kNotWritten,  // no journal file: nothing is to be undone
  kInPlace,     // in place, but perhaps not yet on disk: to be removed or marked
  kDurable,     // on disk
};
// A temporary file beside it is written and flushed, renamed to the journal's name, and the
// folder flushed.
JournalWrite WriteJournalFile(std::string_view journal);
// Sets the roll-back mark of the journal file (which holds `journal`) in place and flushes it.
bool MarkJournalFile(std::string_view journal, std::uint32_t count);
// Removes the journal file and flushes the folder.
bool RemoveJournalFile();
bool JournalFilePresent();
// Removes the temporary of a journal that never got its name (a posting cut off before its
// journal was complete): harmless, but no file of ours should outlive its posting. True when
// there is none left.
bool RemoveJournalTemporary();
enum class JournalRead { kNone, kRead, kUnreadable };
// The journal file's bytes; a file too large for any journal is read as empty (no journal).
JournalRead ReadJournalFile(std::string& bytes);

}  // namespace credora
