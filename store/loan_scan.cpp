#include "store/loan_scan.h"

#include <sys/mman.h>
#include <sys/stat.h>

#include <memory>

#include "store/file_io.h"

namespace credora {
namespace {

constexpr std::size_t kRecord = sizeof(LoanRecord);
constexpr std::size_t kFieldBytes = sizeof(LoanRecord{}.accountNumber);
// Reads of a megabyte: a million records pass in about a hundred and twenty system calls.
constexpr std::size_t kChunkBytes = 8192 * kRecord;
// The next records' account fields are asked for a few records ahead: the scan waits on memory,
// not on the comparison, and the hint keeps more of those waits overlapping. Never past the
// last whole record.
constexpr std::size_t kAhead = 16;

// The file's whole records mapped read-only for one scan, unmapped when done. Only the records
// present at the start are mapped, and a torn tail never is. The file grows by appends and
// shrinks only when a posting is taken back or a cut-off one recovered, which the one program
// that posts does between scans, never during one.
class WholeRecordsMapping {
 public:
  explicit WholeRecordsMapping(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_size < 0) return;
    size_ = static_cast<std::size_t>(info.st_size) / kRecord * kRecord;
    if (size_ == 0) {
      ok_ = true;  // nothing to map, nothing to find
      return;
    }
    void* view = ::mmap(nullptr, size_, PROT_READ, MAP_SHARED | MAP_POPULATE, fd, 0);
    if (view == MAP_FAILED) return;
    bytes_ = static_cast<const unsigned char*>(view);
    ok_ = true;
  }
  WholeRecordsMapping(const WholeRecordsMapping&) = delete;
  WholeRecordsMapping& operator=(const WholeRecordsMapping&) = delete;
  ~WholeRecordsMapping() {
    if (bytes_) ::munmap(const_cast<unsigned char*>(bytes_), size_);
  }

  bool ok() const { return ok_; }
  const unsigned char* bytes() const { return bytes_; }
  std::size_t size() const { return size_; }

 private:
  const unsigned char* bytes_ = nullptr;
  std::size_t size_ = 0;
  bool ok_ = false;
};

}  // namespace

AccountKey::AccountKey(std::string_view account) {
  if (account.empty() || account.size() > kFieldBytes ||
      account.find('\0') != std::string_view::npos) {
    return;
  }
  unsigned char pattern[kFieldBytes] = {};
  unsigned char mask[kFieldBytes] = {};
  std::memcpy(pattern, account.data(), account.size());
  // A shorter number must also find the field's text ending right after it.
  const std::size_t compared = account.size() < kFieldBytes ? account.size() + 1 : kFieldBytes;
  std::memset(mask, 0xFF, compared);
  std::memcpy(&head_, pattern, sizeof head_);
  std::memcpy(&headMask_, mask, sizeof headMask_);
  std::memcpy(&tail_, pattern + sizeof head_, sizeof tail_);
  std::memcpy(&tailMask_, mask + sizeof head_, sizeof tailMask_);
  usable_ = true;
}

bool ScanLoanBytes(const unsigned char* bytes, std::size_t size, long long firstOffset,
                   const AccountKey& key, const LoanHit& hit) {
  if (!key.usable()) return true;
  const std::size_t records = size / kRecord;
  for (std::size_t i = 0; i < records; ++i) {
    const unsigned char* at = bytes + i * kRecord;
    if (i + kAhead < records) __builtin_prefetch(at + kAhead * kRecord);
    if (!key.matches(at)) continue;
    LoanRecord record;
    std::memcpy(&record, at, kRecord);
    if (!hit(record, firstOffset + static_cast<long long>(i * kRecord))) return false;
  }
  return true;
}

bool ScanLoanFile(int fd, const AccountKey& key, const LoanHit& hit) {
  if (!key.usable()) return true;
  const WholeRecordsMapping mapping(fd);
  if (!mapping.ok()) return ScanLoanFileByReads(fd, key, hit);
  return ScanLoanBytes(mapping.bytes(), mapping.size(), 0, key, hit);
}

bool ScanLoanFileByReads(int fd, const AccountKey& key, const LoanHit& hit) {
  if (!key.usable()) return true;
  const auto chunk = std::make_unique_for_overwrite<unsigned char[]>(kChunkBytes);
  long long offset = 0;
  for (;;) {
    const std::size_t got = file_io::ReadUpToAt(fd, chunk.get(), kChunkBytes, offset);
    if (!ScanLoanBytes(chunk.get(), got, offset, key, hit)) return false;
    if (got < kChunkBytes) return true;  // end of file, or a read error
    offset += static_cast<long long>(got);
  }
}

}  // namespace credora
