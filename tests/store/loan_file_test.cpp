#include "store/loan_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "convert/amount.h"
#include "convert/text.h"
#include "store/data_dir.h"
#include "store/testing.h"
#include "tests/store/store_fixture.h"

namespace credora {
namespace {

using test::Bytes;
using test::BytesOf;

LoanRecord Loan(const std::string& account, const std::string& invoice, Amount amount = 1000) {
  LoanRecord record{};
  SetFieldText(record.accountNumber, account);
  SetFieldText(record.invoiceNumber, invoice);
  SetFieldText(record.startDate, "20261206");
  SetFieldText(record.endDate, "20270606");
  SetFieldText(record.dueDate, "28012027");
  SetMonthsLeft(record, 6);
  StoreAmount(record.loanAmount, amount);
  StoreAmount(record.rate, 2.5L);
  StoreAmount(record.balance, amount * 1.15L);
  StoreAmount(record.installment, amount * 1.15L / 6);
  StoreAmount(record.profitPerMonth, amount * 0.15L / 6);
  return record;
}

class LoanFile : public test::StoreTest {
 protected:
  std::vector<LoanRecord> ReadAll() {
    std::vector<LoanRecord> records;
    ReadAllLoans([&](const LoanRecord& record) {
      records.push_back(record);
      return true;
    });
    return records;
  }
  void AppendAll(const std::vector<std::string>& invoices, const std::string& account) {
    for (const auto& invoice : invoices) {
      LoanRecord record = Loan(account, invoice);
      ASSERT_TRUE(AppendLoan(record));
    }
  }
};

TEST_F(LoanFile, AppendToAMissingFileMakesOne128ByteRecordEndingCrLf) {
  LoanRecord& buffer = LoanBuffer();
  buffer = Loan("12000007", "41");
  std::memset(buffer.lineEnd, 0, 2);
  ASSERT_TRUE(AppendLoan(buffer));
  const Bytes file = rawBytes(kLoanFile);
  ASSERT_EQ(file.size(), 128u);
  EXPECT_EQ(file[126], 0x0D);
  EXPECT_EQ(file[127], 0x0A);
  EXPECT_EQ(file, BytesOf(buffer));  // the buffer got its line end too
}

TEST_F(LoanFile, FieldsLieAtTheirOffsetsInTheFile) {
  LoanRecord record = Loan("12000007", "41", 1000);
  SetFieldText(record.lastReceipt, "42");
  ASSERT_TRUE(AppendLoan(record));
  const Bytes file = rawBytes(kLoanFile);
  ASSERT_EQ(file.size(), 128u);
  auto text = [](const char* s, std::size_t width) {
    Bytes field(width, 0);
    std::memcpy(field.data(), s, std::strlen(s));
    return field;
  };
  auto amount = [](Amount value) {
    AmountBytes stored;
    StoreAmount(stored, value);
    return Bytes(stored.bytes, stored.bytes + 10);
  };
  const struct {
    std::size_t offset;
    Bytes bytes;
  } fields[] = {
      {0, text("12000007", 10)},
      {10, text("41", 10)},
      {20, text("20261206", 11)},
      {31, text("20270606", 11)},
      {42, text("28012027", 12)},
      {54, text("42", 10)},
      {64, {6, 0, 0, 0}},
      {68, {0, 0, 0, 0, 0, 0, 0, 0xFA, 0x08, 0x40}},  // 1000
      {78, {0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0x40}},  // 2.5
      {88, amount(1000 * 1.15L)},
      {98, amount(1000 * 1.15L / 6)},
      {108, amount(1000 * 0.15L / 6)},
      {118, Bytes(8, 0)},
      {126, {0x0D, 0x0A}},
  };
  for (const auto& f : fields) {
    EXPECT_EQ(Bytes(file.begin() + static_cast<long>(f.offset),
                    file.begin() + static_cast<long>(f.offset + f.bytes.size())),
              f.bytes)
        << "offset " << f.offset;
  }
}

TEST_F(LoanFile, ReadAllHandsOverEveryRecordInOrder) {
  // Up to and across the boundary of one read.
  for (std::size_t n : {0u, 1u, 5u, 8192u, 8193u, 20000u}) {
    SCOPED_TRACE(n);
    Bytes file;
    for (std::size_t i = 0; i < n; ++i) {
      LoanRecord record = Loan("12000007", std::to_string(i));
      std::memcpy(record.lineEnd, "\r\n", 2);
      const Bytes bytes = BytesOf(record);
      file.insert(file.end(), bytes.begin(), bytes.end());
    }
    writeBytes(kLoanFile, file);
    const std::vector<LoanRecord> records = ReadAll();
    ASSERT_EQ(records.size(), n);
    for (std::size_t i = 0; i < n; ++i) {
      ASSERT_EQ(FieldText(records[i].invoiceNumber), std::to_string(i));
    }
    if (n > 0) {
      EXPECT_EQ(BytesOf(LoanBuffer()), BytesOf(records.back()));
    }
  }
}

TEST_F(LoanFile, ReadAllCreatesAMissingFileEmptyAndStopsWhenAsked) {
  EXPECT_TRUE(ReadAll().empty());
  EXPECT_TRUE(exists(kLoanFile));
  EXPECT_EQ(rawBytes(kLoanFile).size(), 0u);

  AppendAll({"1", "2", "3", "4"}, "12000007");
  std::vector<std::string> seen;
  ReadAllLoans([&](const LoanRecord& record) {
    seen.emplace_back(FieldText(record.invoiceNumber));
    return seen.size() < 2;
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(FieldText(LoanBuffer().invoiceNumber), "2");
}

TEST_F(LoanFile, ATornTailIsIgnoredAndThenOverwrittenByTheNextAppend) {
  AppendAll({"5", "6", "7"}, "12000007");
  Bytes file = rawBytes(kLoanFile);
  for (int i = 0; i < 50; ++i) file.push_back(0xEE);  // a crash in the middle of an append
  writeBytes(kLoanFile, file);

  EXPECT_EQ(ReadAll().size(), 3u);
  LoanRecord next = Loan("12000008", "8");
  ASSERT_TRUE(AppendLoan(next));
  const Bytes after = rawBytes(kLoanFile);
  ASSERT_EQ(after.size(), 4 * 128u);
  EXPECT_EQ(Bytes(after.begin() + 384, after.end()), BytesOf(next));
  const auto records = ReadAll();
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(FieldText(records[3].invoiceNumber), "8");
}

TEST_F(LoanFile, RewriteChangesOnlyTheMatchingRecordsBytes) {
  AppendAll({"5", "6", "7", "8"}, "12000007");
  const Bytes before = rawBytes(kLoanFile);
  ASSERT_TRUE(RewriteLoan("7", "12000007", [](LoanRecord& record) {
    StoreAmount(record.balance, 575.0L);
    SetMonthsLeft(record, 5);
    SetFieldText(record.lastReceipt, "42");
  }));
  const Bytes after = rawBytes(kLoanFile);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (i < 256 || i > 383) {
      ASSERT_EQ(after[i], before[i]) << "byte " << i;
    }
  }
  EXPECT_NE(Bytes(after.begin() + 256, after.begin() + 384),
            Bytes(before.begin() + 256, before.begin() + 384));
  // The buffer holds the rewritten record, as the receipt reads it from there.
  EXPECT_EQ(Bytes(after.begin() + 256, after.begin() + 384), BytesOf(LoanBuffer()));
  EXPECT_EQ(LoadAmount(LoanBuffer().balance), 575.0L);
  EXPECT_EQ(MonthsLeft(LoanBuffer()), 5);
}

TEST_F(LoanFile, RewriteWithoutAMatchWritesNothing) {
  const struct {
    const char* what;
    const char* invoice;
    const char* account;
  } cases[] = {
      {"unknown invoice", "9", "12000007"},
      {"other client's invoice", "7", "12000099"},
      {"prefix of an invoice", "", "12000007"},
      {"longer invoice", "77", "12000007"},
  };
  AppendAll({"5", "6", "7", "8"}, "12000007");
  const Bytes before = rawBytes(kLoanFile);
  for (const auto& c : cases) {
    bool changed = false;
    EXPECT_FALSE(RewriteLoan(c.invoice, c.account, [&](LoanRecord&) { changed = true; })) << c.what;
    EXPECT_FALSE(changed) << c.what;
    EXPECT_EQ(rawBytes(kLoanFile), before) << c.what;
  }
}

TEST_F(LoanFile, RewriteOfAMissingFileFailsAndCreatesNothing) {
  EXPECT_FALSE(RewriteLoan("7", "12000007", [](LoanRecord&) {}));
  EXPECT_FALSE(exists(kLoanFile));
}

TEST_F(LoanFile, ARepeatedInvoiceNumberRewritesTheRecordOfTheRightClient) {
  // An administrator who lowers the invoice counter makes numbers repeat.
  AppendAll({"7"}, "12000001");
  AppendAll({"7"}, "12000002");
  const Bytes before = rawBytes(kLoanFile);
  ASSERT_TRUE(RewriteLoan("7", "12000002",
                          [](LoanRecord& record) { SetFieldText(record.lastReceipt, "3"); }));
  const Bytes after = rawBytes(kLoanFile);
  EXPECT_EQ(Bytes(after.begin(), after.begin() + 128), Bytes(before.begin(), before.begin() + 128));
  const auto records = ReadAll();
  EXPECT_EQ(FieldText(records[0].lastReceipt), "");
  EXPECT_EQ(FieldText(records[1].lastReceipt), "3");
}

TEST_F(LoanFile, LoanExistsNeedsBothNumbers) {
  EXPECT_FALSE(LoanExists("5", "12000007"));
  EXPECT_FALSE(exists(kLoanFile));
  AppendAll({"5", "6"}, "12000007");
  const struct {
    const char* invoice;
    const char* account;
    bool exists;
  } cases[] = {
      {"5", "12000007", true},  {"6", "12000007", true}, {"7", "12000007", false},
      {"5", "12000008", false}, {"", "12000007", false}, {"5", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LoanExists(c.invoice, c.account), c.exists) << c.invoice << " " << c.account;
  }
}

TEST_F(LoanFile, AFailedAppendIsReported) {
  makeDirectory(kLoanFile);
  LoanRecord record = Loan("12000007", "1");
  EXPECT_FALSE(AppendLoan(record));
  EXPECT_FALSE(RewriteLoan("1", "12000007", [](LoanRecord&) {}));
  EXPECT_FALSE(LoanExists("1", "12000007"));
  EXPECT_TRUE(ReadAll().empty());
  ReadClientLoans("12000007", [](const LoanRecord&) {
    ADD_FAILURE() << "a record from a folder";
    return true;
  });
}

TEST_F(LoanFile, WrittenRecordsReplayAfterARestart) {
  AppendAll({"1", "2", "3"}, "12000007");
  ASSERT_TRUE(RewriteLoan("2", "12000007", [](LoanRecord& record) {
    SetMonthsLeft(record, 0);
    StoreAmount(record.balance, 0.0L);
    StoreAmount(record.installment, 0.0L);
  }));
  ResetStoreForTests();  // as a new process starts
  const auto records = ReadAll();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(MonthsLeft(records[1]), 0);
  EXPECT_EQ(FormatAmount(LoadAmount(records[1].balance)), " 0");
  EXPECT_EQ(FieldText(records[1].dueDate), "28012027");  // settling keeps the due date
  EXPECT_EQ(MonthsLeft(records[2]), 6);
}

TEST_F(LoanFile, RandomBytesReadWithoutHarm) {
  std::mt19937 random(128);
  for (int round = 0; round < 30; ++round) {
    Bytes bytes(random() % 5000);
    for (auto& b : bytes) b = static_cast<unsigned char>(random());
    writeBytes(kLoanFile, bytes);
    std::size_t count = 0;
    ReadAllLoans([&](const LoanRecord& record) {
      ++count;
      // Unterminated texts stop at their width; any amount bytes format to some text.
      EXPECT_LE(FieldText(record.dueDate).size(), 12u);
      EXPECT_FALSE(FormatAmount(LoadAmount(record.balance)).empty());
      return true;
    });
    EXPECT_EQ(count, bytes.size() / 128);
    const std::string invoice(FieldText(LoanBuffer().invoiceNumber));
    const std::string account(FieldText(LoanBuffer().accountNumber));
    if (count > 0 && !invoice.empty() && !account.empty()) {
      EXPECT_TRUE(LoanExists(invoice, account));
      EXPECT_TRUE(RewriteLoan(invoice, account, [](LoanRecord&) {}));
      EXPECT_EQ(rawBytes(kLoanFile), bytes);  // an unchanged record writes the same bytes
    }
  }
}

}  // namespace
}  // namespace credora
