// Any bytes as TRNSFL.dat and any account number: the in-place scan, over memory, over the
// mapped file and over large reads, selects exactly the records the plain reader selects, at
// the same offsets and in the same order, and never reads past the file.
//
// Input: one byte choosing the account number, then the file. An even byte takes the account
// field of one of the file's records (so that numbers are found), an odd one takes up to eleven
// raw bytes after it as the number (empty, too long, holding zeros, near misses).
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "convert/text.h"
#include "fuzz/fuzz_support.h"
#include "store/loan_file.h"
#include "store/loan_scan.h"

using namespace credora;

namespace {

constexpr std::size_t kRecord = sizeof(LoanRecord);

using Hits = std::vector<std::pair<long long, std::string>>;

std::string BytesOf(const LoanRecord& record) {
  return std::string(reinterpret_cast<const char*>(&record), kRecord);
}

LoanRecord RecordAt(const std::uint8_t* data, std::size_t index) {
  LoanRecord record;
  std::memcpy(&record, data + index * kRecord, kRecord);
  return record;
}

// What the plain reader keeps: every record through the loan record buffer, compared whole.
Hits PlainSelection(std::string_view account) {
  Hits hits;
  long long offset = 0;
  ReadAllLoans([&](const LoanRecord& record) {
    if (TextEquals(FieldText(record.accountNumber), account) != 0) {
      hits.emplace_back(offset, BytesOf(record));
    }
    offset += static_cast<long long>(kRecord);
    return true;
  });
  return hits;
}

Hits ScanOnFile(bool (*scan)(int, const AccountKey&, const LoanHit&), const AccountKey& key) {
  Hits hits;
  const int fd = ::open(DataPath(kLoanFile).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) std::abort();
  scan(fd, key, [&](const LoanRecord& record, long long offset) {
    hits.emplace_back(offset, BytesOf(record));
    return true;
  });
  ::close(fd);
  return hits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint8_t choice = data[0];
  ++data;
  --size;
  std::string account;
  const std::size_t records = size / kRecord;
  if (choice % 2 == 0 && records > 0) {
    account = std::string(FieldText(RecordAt(data, data[0] % records).accountNumber));
  } else {
    const std::size_t length = std::min<std::size_t>(data[0] % 12, size - 1);
    account.assign(reinterpret_cast<const char*>(data + 1), length);
  }

  fuzz_support::UsePrivateDirectory();
  fuzz_support::WriteDataFile(kLoanFile, data, size);
  const Hits expected = PlainSelection(account);
  const AccountKey key(account);

  // Over the bytes in memory, in a copy exactly as long as the input, so that a read past its
  // end is caught by the sanitizer.
  const std::vector<std::uint8_t> copy(data, data + size);
  Hits inMemory;
  ScanLoanBytes(copy.data(), copy.size(), 0, key, [&](const LoanRecord& record, long long offset) {
    inMemory.emplace_back(offset, BytesOf(record));
    return true;
  });
  if (inMemory != expected) std::abort();
  if (ScanOnFile(ScanLoanFile, key) != expected) std::abort();
  if (ScanOnFile(ScanLoanFileByReads, key) != expected) std::abort();

  std::vector<std::string> listed;
  ReadClientLoans(account, [&](const LoanRecord& record) {
    listed.push_back(BytesOf(record));
    return true;
  });
  if (listed.size() != expected.size()) std::abort();
  for (std::size_t i = 0; i < listed.size(); ++i) {
    if (listed[i] != expected[i].second) std::abort();
  }

  // The payment's look-up with the invoice of the last record selected (or of the first record
  // in the file): the first record whose invoice and account numbers both match.
  std::string invoice;
  if (!expected.empty()) {
    invoice = std::string(FieldText(RecordAt(data, expected.back().first / kRecord).invoiceNumber));
  } else if (records > 0) {
    invoice = std::string(FieldText(RecordAt(data, 0).invoiceNumber));
  }
  std::optional<long long> first;
  for (std::size_t i = 0; i < records && !first; ++i) {
    const LoanRecord record = RecordAt(data, i);
    if (TextEquals(FieldText(record.invoiceNumber), invoice) != 0 &&
        TextEquals(FieldText(record.accountNumber), account) != 0) {
      first = static_cast<long long>(i * kRecord);
    }
  }
  const std::optional<FoundLoan> found = FindLoan(invoice, account);
  if (found.has_value() != first.has_value()) std::abort();
  if (found &&
      (found->offset != *first || std::memcmp(&found->record, data + *first, kRecord) != 0)) {
    std::abort();
  }
  return 0;
}
