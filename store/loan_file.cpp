#include "store/loan_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>

#include "convert/text.h"
#include "store/data_dir.h"
#include "store/file_io.h"
#include "store/loan_scan.h"
#include "store/reset_hooks.h"

namespace credora {
namespace {

constexpr std::size_t kRecord = sizeof(LoanRecord);
// Large reads: a million records pass in about a thousand system calls.
constexpr std::size_t kChunkRecords = 8192;

LoanRecord loanBuffer{};

// Hands each whole record from the start of the file, with its offset, to `visit` until it
// returns false; a trailing partial record is never handed over. Returns false only when
// `visit` stopped the walk.
template <typename Visit>
bool WalkRecords(int fd, Visit&& visit) {
  // The buffer fits the file (a small file needs no megabyte) up to the chunk size.
  struct stat info {};
  std::size_t recordsPerRead = kChunkRecords;
  if (::fstat(fd, &info) == 0 && info.st_size >= 0) {
    const auto inFile = static_cast<std::size_t>(info.st_size) / kRecord + 1;
    if (inFile < recordsPerRead) recordsPerRead = inFile;
  }
  const std::size_t chunkSize = recordsPerRead * kRecord;
  auto chunk = std::make_unique_for_overwrite<unsigned char[]>(chunkSize);
  long long offset = 0;
  for (;;) {
    const std::size_t got = file_io::ReadUpTo(fd, chunk.get(), chunkSize);
    const std::size_t records = got / kRecord;
    for (std::size_t i = 0; i < records; ++i) {
      LoanRecord record;
      std::memcpy(&record, chunk.get() + i * kRecord, kRecord);
      if (!visit(record, offset)) return false;
      offset += static_cast<long long>(kRecord);
    }
    if (got < chunkSize) return true;  // end of file, or a read error
  }
}

// Opens the file for reading, creating it empty (and its name durable) when it is missing, as
// every reader of the whole file does; -1 when it cannot be opened.
int OpenToRead() {
  const std::string path = DataPath(kLoanFile);
  bool created = false;
  const int fd = file_io::OpenRegular(path, O_RDONLY | O_CREAT, &created);
  if (fd >= 0 && created) file_io::SyncDirectoryOf(path);
  return fd;
}

// The first record on `fd` whose invoice and account numbers both match, with its offset. Only
// the account's own records are looked at; the invoice decides among them.
std::optional<FoundLoan> FindOn(int fd, std::string_view invoice, std::string_view account) {
  std::optional<FoundLoan> found;
  ScanLoanFile(fd, AccountKey(account), [&](const LoanRecord& record, long long offset) {
    if (TextEquals(FieldText(record.invoiceNumber), invoice) == 0) return true;
    found = FoundLoan{offset, record};
    return false;
  });
  return found;
}

}  // namespace

LoanRecord& LoanBuffer() {
  return loanBuffer;
}

bool AppendLoan(LoanRecord& record) {
  std::memcpy(record.lineEnd, "\r\n", 2);
  const std::string path = DataPath(kLoanFile);
  file_io::File file(path, O_WRONLY | O_CREAT);
  if (!file.isOpen()) return false;
  // After the last whole record: a tail torn by a crash is written over, so every record
  // keeps its place at a multiple of 128.
  const long long end = file.size();
  bool written = end >= 0 &&
                 file.writeAt(&record, kRecord, end - end % static_cast<long long>(kRecord)) &&
                 file.sync();
  const bool created = file.created();
  if (!file.close()) written = false;
  if (written && created) written = file_io::SyncDirectoryOf(path);
  return written;
}

void ReadAllLoans(const std::function<bool(const LoanRecord&)>& visit) {
  const int fd = OpenToRead();
  if (fd < 0) return;
  // Each record passes through the loan record buffer, as every reader of the file expects.
  WalkRecords(fd, [&](const LoanRecord& record, long long) {
    loanBuffer = record;
    return !visit || visit(loanBuffer);
  });
  file_io::CloseQuietly(fd);
}

void ReadClientLoans(std::string_view account,
                     const std::function<bool(const LoanRecord&)>& visit) {
  const int fd = OpenToRead();
  if (fd < 0) return;
  ScanLoanFile(fd, AccountKey(account),
               [&](const LoanRecord& record, long long) { return !visit || visit(record); });
  file_io::CloseQuietly(fd);
}

bool LoanExists(std::string_view invoice, std::string_view account) {
  return FindLoan(invoice, account).has_value();
}

std::optional<FoundLoan> FindLoan(std::string_view invoice, std::string_view account) {
  const int fd = file_io::OpenRegular(DataPath(kLoanFile), O_RDONLY);
  if (fd < 0) return std::nullopt;
  std::optional<FoundLoan> found = FindOn(fd, invoice, account);
  file_io::CloseQuietly(fd);
  return found;
}

bool RewriteLoan(std::string_view invoice, std::string_view account,
                 const std::function<void(LoanRecord&)>& change) {
  file_io::File file(DataPath(kLoanFile), O_RDWR);
  if (!file.isOpen()) return false;
  bool written = false;
  if (const std::optional<FoundLoan> found = FindOn(file.fd(), invoice, account)) {
    loanBuffer = found->record;
    if (change) change(loanBuffer);
    written = file.writeAt(&loanBuffer, kRecord, found->offset) && file.sync();
  }
  if (!file.close()) written = false;
  return written;
}

namespace reset_hooks {
void ResetLoanBuffer() {
  std::memset(&loanBuffer, 0, sizeof loanBuffer);
}
}  // namespace reset_hooks

}  // namespace credora
