#include "store/journal.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "store/data_dir.h"
#include "store/file_io.h"

namespace credora {
namespace {

constexpr char kMagic[8] = {'C', 'R', 'E', 'D', 'J', 'R', 'N', 'L'};
constexpr char kMarkTag[4] = {'U', 'N', 'D', 'O'};
constexpr std::uint16_t kVersion = 1;

void Put(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

void PutBytes(std::string& out, const std::string& bytes) {
  Put(out, bytes.size(), 4);
  out += bytes;
}

// Reads little-endian fields from a view and never past its end: once a read would run over,
// every later read fails too.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  bool ok() const { return ok_; }
  bool atEnd() const { return at_ == bytes_.size(); }

  std::uint64_t number(int bytes) {
    if (!take(static_cast<std::size_t>(bytes))) return 0;
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) {
      value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes_[at_ + i])) << (8 * i);
    }
    at_ += static_cast<std::size_t>(bytes);
    return value;
  }

  long long signedNumber() {
    const std::uint64_t raw = number(8);
    long long value;
    std::memcpy(&value, &raw, sizeof value);  // two's complement
    return value;
  }

  std::string sized(std::size_t limit) {
    const std::uint64_t size = number(4);
    if (size > limit || !take(size)) {
      ok_ = false;
      return {};
    }
    std::string out(bytes_.substr(at_, size));
    at_ += size;
    return out;
  }

 private:
  bool take(std::uint64_t size) {
    if (!ok_ || size > bytes_.size() - at_) ok_ = false;
    return ok_;
  }

  std::string_view bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

std::uint64_t MarkCheck(std::uint32_t count, std::uint64_t bodyChecksum) {
  std::string checked(kMarkTag, sizeof kMarkTag);
  Put(checked, count, 4);
  Put(checked, bodyChecksum, 8);
  return Fnv1a64(checked);
}

std::uint64_t StoredChecksum(std::string_view journal) {
  Reader header(journal.substr(16, 8));
  return header.number(8);
}

bool KnownFile(std::uint64_t file) {
  return file >= static_cast<std::uint64_t>(DataFile::kBranch) &&
         file <= static_cast<std::uint64_t>(DataFile::kLoan);
}

bool SaneLength(long long length) {
  return length >= 0 && length <= kJournalMaxOffset;
}

std::optional<FileChange> ReadChange(Reader& in) {
  FileChange change;
  const std::uint64_t file = in.number(1);
  const std::uint64_t reserved = in.number(3);
  change.offset = in.signedNumber();
  change.lengthBefore = in.signedNumber();
  change.lengthAfter = in.signedNumber();
  change.after = in.sized(kJournalMaxBytes);
  change.before = in.sized(kJournalMaxBytes);
  if (!in.ok() || !KnownFile(file) || reserved != 0) return std::nullopt;
  change.file = static_cast<DataFile>(file);
  const auto afterSize = static_cast<long long>(change.after.size());
  const auto beforeSize = static_cast<long long>(change.before.size());
  if (!SaneLength(change.offset) || !SaneLength(change.lengthAfter) ||
      change.lengthAfter < change.offset + afterSize) {
    return std::nullopt;
  }
  if (change.lengthBefore == -1) {
    if (beforeSize != 0) return std::nullopt;
  } else if (!SaneLength(change.lengthBefore) || change.offset + beforeSize > change.lengthBefore) {
    return std::nullopt;
  }
  return change;
}

}  // namespace

const char* DataFileName(DataFile file) {
  switch (file) {
    case DataFile::kBranch:
      return kBranchFile;
    case DataFile::kStock:
      return kStockFile;
    case DataFile::kLog:
      return kLogFile;
    case DataFile::kAccount:
      return kAccountFile;
    case DataFile::kLoan:
      return kLoanFile;
  }
  return "";
}

std::uint64_t Fnv1a64(std::string_view bytes, std::uint64_t hash) {
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

std::string EncodeJournal(const std::vector<FileChange>& changes) {
  std::string body;
  Put(body, changes.size(), 4);
  for (const FileChange& change : changes) {
    Put(body, static_cast<std::uint8_t>(change.file), 1);
    Put(body, 0, 3);
    Put(body, static_cast<std::uint64_t>(change.offset), 8);
    Put(body, static_cast<std::uint64_t>(change.lengthBefore), 8);
    Put(body, static_cast<std::uint64_t>(change.lengthAfter), 8);
    PutBytes(body, change.after);
    PutBytes(body, change.before);
  }
  std::string checked;
  Put(checked, kVersion, 2);
  Put(checked, 0, 2);
  Put(checked, body.size(), 4);
  const std::uint64_t checksum = Fnv1a64(body, Fnv1a64(checked));

  std::string journal(kMagic, sizeof kMagic);
  journal += checked;
  Put(journal, checksum, 8);
  journal += body;
  journal.append(kJournalMarkSize, '\0');
  return journal;
}

std::string EncodeRollBackMark(std::string_view journal, std::uint32_t count) {
  std::string mark(kMarkTag, sizeof kMarkTag);
  Put(mark, count, 4);
  Put(mark, MarkCheck(count, StoredChecksum(journal)), 8);
  return mark;
}

std::optional<Journal> DecodeJournal(std::string_view bytes) {
  if (bytes.size() < kJournalHeaderSize + kJournalMarkSize || bytes.size() > kJournalMaxFileSize ||
      std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    return std::nullopt;
  }
  Reader header(bytes.substr(sizeof kMagic, kJournalHeaderSize - sizeof kMagic));
  const std::uint64_t version = header.number(2);
  const std::uint64_t reserved = header.number(2);
  const std::uint64_t bodyLength = header.number(4);
  const std::uint64_t checksum = header.number(8);
  if (version != kVersion || reserved != 0 ||
      bodyLength != bytes.size() - kJournalHeaderSize - kJournalMarkSize) {
    return std::nullopt;
  }
  const std::string_view body = bytes.substr(kJournalHeaderSize, bodyLength);
  if (Fnv1a64(body, Fnv1a64(bytes.substr(8, 8))) != checksum) return std::nullopt;

  Reader in(body);
  const std::uint64_t count = in.number(4);
  if (count == 0 || count > kJournalMaxChanges) return std::nullopt;
  Journal journal;
  for (std::uint64_t i = 0; i < count; ++i) {
    std::optional<FileChange> change = ReadChange(in);
    if (!change) return std::nullopt;
    journal.changes.push_back(std::move(*change));
  }
  if (!in.ok() || !in.atEnd()) return std::nullopt;

  const std::string_view markBytes = bytes.substr(bytes.size() - kJournalMarkSize);
  Reader mark(markBytes);
  mark.number(4);  // the tag, compared as bytes
  const auto undo = static_cast<std::uint32_t>(mark.number(4));
  const std::uint64_t check = mark.number(8);
  if (std::memcmp(markBytes.data(), kMarkTag, sizeof kMarkTag) == 0 &&
      undo <= journal.changes.size() && check == MarkCheck(undo, checksum)) {
    journal.rollBack = undo;
  }
  return journal;
}

namespace {

std::string JournalPath() {
  return DataPath(kJournalFile);
}

std::string TemporaryPath() {
  return JournalPath() + ".tmp";
}

}  // namespace

JournalWrite WriteJournalFile(std::string_view journal) {
  const std::string path = JournalPath();
  const std::string temporary = TemporaryPath();
  file_io::Unlink(temporary);  // a left-over from a crash; never followed if it is a link
  file_io::File file(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
  if (!file.isOpen()) return JournalWrite::kNotWritten;
  const bool written = file.writeAt(journal.data(), journal.size(), 0) && file.dataSync();
  const bool closed = file.close();
  if (!written || !closed || !file_io::Rename(temporary, path)) {
    file_io::Unlink(temporary);
    return JournalWrite::kNotWritten;
  }
  return file_io::SyncDirectoryOf(path) ? JournalWrite::kDurable : JournalWrite::kInPlace;
}

bool MarkJournalFile(std::string_view journal, std::uint32_t count) {
  const std::string mark = EncodeRollBackMark(journal, count);
  file_io::File file(JournalPath(), O_WRONLY);
  const auto at = static_cast<long long>(journal.size() - kJournalMarkSize);
  const bool marked =
      file.isOpen() && file.writeAt(mark.data(), mark.size(), at) && file.dataSync();
  return file.close() && marked;
}

bool RemoveJournalFile() {
  const std::string path = JournalPath();
  return file_io::Unlink(path) && file_io::SyncDirectoryOf(path);
}

bool RemoveJournalTemporary() {
  struct stat info {};
  const std::string temporary = TemporaryPath();
  return ::lstat(temporary.c_str(), &info) != 0 || file_io::Unlink(temporary);
}

bool JournalFilePresent() {
  struct stat info {};
  return ::lstat(JournalPath().c_str(), &info) == 0;
}

JournalRead ReadJournalFile(std::string& bytes) {
  bytes.clear();
  const std::string path = JournalPath();
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    return errno == ENOENT ? JournalRead::kNone : JournalRead::kUnreadable;
  }
  const int fd = file_io::OpenRegular(path, O_RDONLY);
  if (fd < 0) return JournalRead::kUnreadable;
  struct stat opened {};
  const bool sized = ::fstat(fd, &opened) == 0;
  if (sized && static_cast<std::uint64_t>(opened.st_size) <= kJournalMaxFileSize) {
    bytes.resize(static_cast<std::size_t>(opened.st_size));
    bytes.resize(file_io::ReadUpTo(fd, bytes.data(), bytes.size()));
  }
  file_io::CloseQuietly(fd);
  return sized ? JournalRead::kRead : JournalRead::kUnreadable;
}

}  // namespace credora
