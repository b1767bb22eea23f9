// One client's records found in place must be exactly those the plain reader selects, in the
// same order and at the same offsets, whichever way the file's bytes are reached.
#include "store/loan_scan.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "convert/text.h"
#include "store/data_dir.h"
#include "store/loan_file.h"
#include "tests/store/store_fixture.h"

namespace credora {
namespace {

using test::Bytes;
using test::BytesOf;

// The account bytes are laid in as given, so a number of all ten characters has no terminator
// and bytes after a terminator can be set.
LoanRecord Loan(std::string_view account, std::string_view invoice) {
  LoanRecord record{};
  std::memcpy(record.accountNumber, account.data(), account.size());
  SetFieldText(record.invoiceNumber, invoice);
  SetFieldText(record.dueDate, "28012027");
  SetMonthsLeft(record, 6);
  std::memcpy(record.lineEnd, "\r\n", 2);
  return record;
}

struct Hit {
  long long offset;
  Bytes bytes;
  bool operator==(const Hit&) const = default;
};

// What the scans are held to: every record through the plain reader, kept when its account
// number equals the one asked for as TextEquals compares them.
std::vector<Hit> PlainSelection(std::string_view account) {
  std::vector<Hit> hits;
  long long offset = 0;
  ReadAllLoans([&](const LoanRecord& record) {
    if (TextEquals(FieldText(record.accountNumber), account) != 0) {
      hits.push_back({offset, BytesOf(record)});
    }
    offset += static_cast<long long>(sizeof record);
    return true;
  });
  return hits;
}

std::vector<Hit> ScanOnFile(bool (*scan)(int, const AccountKey&, const LoanHit&),
                            std::string_view account) {
  std::vector<Hit> hits;
  const int fd = ::open(DataPath(kLoanFile).c_str(), O_RDONLY | O_CLOEXEC);
  EXPECT_GE(fd, 0);
  scan(fd, AccountKey(account), [&](const LoanRecord& record, long long offset) {
    hits.push_back({offset, BytesOf(record)});
    return true;
  });
  ::close(fd);
  return hits;
}

class LoanScan : public test::StoreTest {};

TEST_F(LoanScan, FindsWhatThePlainReaderSelectsOnEveryFile) {
  const std::vector<std::string> accounts = {
      "1200001",    "12000012",  "120000",
      "1200001234", "120000123", "12000012345",  // longer than the field
      "",           "99",        std::string("1200001\0", 8),
  };
  struct File {
    const char* what;
    std::vector<LoanRecord> records;
    Bytes tail;  // a partial record after the whole ones
  };
  const LoanRecord client = Loan("1200001", "7");
  const Bytes clientBytes = BytesOf(client);
  std::vector<LoanRecord> longFile(8193, Loan("12000099", "1"));
  longFile[0] = Loan("1200001", "first");
  longFile[8191] = Loan("1200001", "last of a read");
  longFile[8192] = Loan("1200001", "next read");
  const File files[] = {
      {"empty", {}, {}},
      {"only a torn record of the client", {}, Bytes(clientBytes.begin(), clientBytes.end() - 1)},
      {"client first", {client, Loan("12000012", "8"), Loan("120000", "9")}, {}},
      {"client last", {Loan("12000012", "8"), Loan("120000", "9"), client}, {}},
      {"client absent", {Loan("12000012", "8"), Loan("120000", "9")}, {}},
      {"two clients with the same invoice",
       {Loan("1200001", "7"), Loan("12000012", "7"), Loan("1200001", "8"), Loan("12000012", "7")},
       {}},
      {"numbers that begin one another",
       {Loan("1200001", "1"), Loan("12000012", "2"), Loan("120000", "3"), Loan("1200001234", "4"),
        Loan("120000123", "5"), Loan("1200001", "6")},
       {}},
      {"bytes after the terminator",
       {Loan(std::string_view("1200001\0ZZ", 10), "1"), Loan(std::string_view("120000\0"
                                                                              "12",
                                                                              9),
                                                             "2")},
       {}},
      {"a torn tail holding the client's number",
       {client, Loan("12000012", "8")},
       Bytes(clientBytes.begin(), clientBytes.begin() + 40)},
      {"across the boundary of one read", longFile, {}},
  };
  for (const File& file : files) {
    SCOPED_TRACE(file.what);
    Bytes bytes;
    for (const LoanRecord& record : file.records) {
      const Bytes one = BytesOf(record);
      bytes.insert(bytes.end(), one.begin(), one.end());
    }
    bytes.insert(bytes.end(), file.tail.begin(), file.tail.end());
    writeBytes(kLoanFile, bytes);
    for (const std::string& account : accounts) {
      SCOPED_TRACE("account \"" + account + "\"");
      const std::vector<Hit> expected = PlainSelection(account);
      EXPECT_EQ(ScanOnFile(ScanLoanFile, account), expected);
      EXPECT_EQ(ScanOnFile(ScanLoanFileByReads, account), expected);

      std::vector<Hit> inMemory;
      ScanLoanBytes(bytes.data(), bytes.size(), 0, AccountKey(account),
                    [&](const LoanRecord& record, long long offset) {
                      inMemory.push_back({offset, BytesOf(record)});
                      return true;
                    });
      EXPECT_EQ(inMemory, expected);

      // As the payment history and the account report get them: the records alone.
      std::vector<Bytes> listed;
      ReadClientLoans(account, [&](const LoanRecord& record) {
        listed.push_back(BytesOf(record));
        return true;
      });
      ASSERT_EQ(listed.size(), expected.size());
      for (std::size_t i = 0; i < listed.size(); ++i) EXPECT_EQ(listed[i], expected[i].bytes);
    }
    // The payment's look-up: the first record whose invoice and account numbers both match,
    // for each pair on file and a few found nowhere.
    std::set<std::pair<std::string, std::string>> pairs = {
        {"9", "1200001"}, {"7", "120000"}, {"7", "12000012345"}, {"", "1200001"}, {"7", ""}};
    for (const LoanRecord& record : file.records) {
      pairs.emplace(FieldText(record.invoiceNumber), FieldText(record.accountNumber));
    }
    for (const auto& [invoice, account] : pairs) {
      SCOPED_TRACE("invoice \"" + invoice + "\" account \"" + account + "\"");
      std::optional<std::size_t> first;
      for (std::size_t i = 0; i < file.records.size() && !first; ++i) {
        const LoanRecord& record = file.records[i];
        if (TextEquals(FieldText(record.invoiceNumber), invoice) != 0 &&
            TextEquals(FieldText(record.accountNumber), account) != 0) {
          first = i;
        }
      }
      const std::optional<FoundLoan> found = FindLoan(invoice, account);
      ASSERT_EQ(found.has_value(), first.has_value());
      if (found) {
        EXPECT_EQ(found->offset, static_cast<long long>(*first * sizeof(LoanRecord)));
        EXPECT_EQ(BytesOf(found->record), BytesOf(file.records[*first]));
      }
    }
  }
}

TEST_F(LoanScan, ClientLoansStopWhenAskedAndLeaveTheLoanBufferAlone) {
  EXPECT_FALSE(exists(kLoanFile));
  std::size_t handed = 0;
  ReadClientLoans("1200001", [&](const LoanRecord&) { return ++handed, true; });
  EXPECT_EQ(handed, 0u);
  EXPECT_TRUE(exists(kLoanFile));  // created empty, as the reports expect
  EXPECT_TRUE(rawBytes(kLoanFile).empty());

  for (const char* invoice : {"1", "2", "3"}) {
    LoanRecord record = Loan("1200001", invoice);
    ASSERT_TRUE(AppendLoan(record));
  }
  const LoanRecord before = Loan("5", "5");
  LoanBuffer() = before;
  std::vector<std::string> seen;
  ReadClientLoans("1200001", [&](const LoanRecord& record) {
    seen.emplace_back(FieldText(record.invoiceNumber));
    return seen.size() < 2;
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(BytesOf(LoanBuffer()), BytesOf(before));
}

}  // namespace
}  // namespace credora
