// The two reports read the real loan file through the store's reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "convert/text.h"
#include "documents/account_report.h"
#include "documents/cash_flow_statement.h"
#include "documents/document_sink.h"
#include "documents/recording_sink.h"
#include "store/data_dir.h"
#include "store/loan_file.h"
#include "tests/support/data_directory_test.h"
#include "tests/support/sample_records.h"

namespace credora {
namespace {

class ReportsFromLoanFile : public test::DataDirectoryTest {
 protected:
  ReportsFromLoanFile() : DataDirectoryTest({2006, 10, 6, 9, 30, 0}) {}
  std::filesystem::path LoanFile() const { return path(kLoanFile); }

  // Two loans of client 1200001 around one of 12000012, whose number begins with the other's.
  static void WriteTwoClientsLoans() {
    // These are written in this order: loan 100 is settled (0 months, balance 0), 101 belongs to
    // 12000012, and 102 is active with a balance of 2500.
    LoanRecord loans[] = {
        test::MakeLoan(
            {"1200001", "100", "20061006", "20070115", "28012007", "203", 0, 1000, 30, 0, 0, 100}),
        test::MakeLoan({"12000012", "101", "20061007", "20070107", "28112006", "", 3, 500, 25, 625,
                        208, 41.5L}),
        test::MakeLoan({"1200001", "102", "20070102", "20070402", "28032007", "", 3, 2000, 25, 2500,
                        833, 166.5L}),
    };
    // ASSERT_TRUE inside this helper returns only from the helper, so a failed append does not by
    // itself stop the calling test.
    for (LoanRecord& loan : loans) ASSERT_TRUE(AppendLoan(loan));
  }
};

// ReadAllLoans on an absent loan file creates the file with no bytes and visits nothing. The
// counts are then 0, and the total prints in the zero form " 0", not " 0.00".
TEST_F(ReportsFromLoanFile, MissingFileIsCreatedEmptyAndGivesNoRows) {
  RecordingSink sink;
  CurrentDocumentScope scope(sink);
  BuildCashFlowStatement(test::WorkedBranch(), "20061128", "23:59:59", ReadAllLoans);
  EXPECT_TRUE(std::filesystem::exists(LoanFile()));
  EXPECT_EQ(std::filesystem::file_size(LoanFile()), 0u);
  const std::string& text = sink.text();
  EXPECT_NE(text.find("Number of Due Accounts\t: \t0\r\n"), std::string::npos);
  EXPECT_NE(text.find("Number of Active Accounts\t: \t0\r\n"), std::string::npos);
  EXPECT_TRUE(text.ends_with("Total Amount on Loan\t:\t 0"));
}

TEST_F(ReportsFromLoanFile, AccountReportOnAMissingFileCreatesItAndShowsNoLoanBlock) {
  RecordingSink sink;
  CurrentDocumentScope scope(sink);
  BuildAccountReport(test::WorkedBranch(), test::WorkedClient(), "20070105", "08:00:00",
                     ReadAllLoans);
  EXPECT_TRUE(std::filesystem::exists(LoanFile()));
  EXPECT_EQ(std::filesystem::file_size(LoanFile()), 0u);
  const std::string& text = sink.text();
  // No "Invoice #  " line means no loan block was written.
  EXPECT_EQ(text.find("Invoice #  "), std::string::npos);
  // The client part ends the report: its closing rule and line end.
  EXPECT_TRUE(text.ends_with("Kin2 Tel   \t0114445555\r\n" + std::string(12, '\t') + "\r\n"));
}

TEST_F(ReportsFromLoanFile, AccountReportPrintsTheClientsRecordsInFileOrder) {
  WriteTwoClientsLoans();

  RecordingSink sink;
  CurrentDocumentScope scope(sink);
  BuildAccountReport(test::WorkedBranch(), test::WorkedClient(), "20070105", "08:00:00",
                     ReadAllLoans);
  const std::string& text = sink.text();
  const std::size_t first = text.find("Invoice #  \t100\r\n");
  const std::size_t second = text.find("Invoice #  \t102\r\n");
  EXPECT_NE(first, std::string::npos);
  EXPECT_NE(second, std::string::npos);
  EXPECT_LT(first, second);
  // Loan 101 is for 12000012, whose number begins with 1200001, so the account match must be on
  // the whole number.
  EXPECT_EQ(text.find("Invoice #  \t101\r\n"), std::string::npos);
  EXPECT_NE(text.find("\t\t\tBalance    \t\t 2500.00\r\n"), std::string::npos);
  // With loan blocks, the report ends on the twelve tabs and has no final line end, unlike the
  // empty case above.
  EXPECT_TRUE(text.ends_with("\r\n" + std::string(12, '\t')));
}

// The account report dialog hands over only the client's own records, found in place; the
// report must come out exactly as from the whole file.
TEST_F(ReportsFromLoanFile, AccountReportFromTheClientsOwnRecordsIsTheSame) {
  WriteTwoClientsLoans();
  // This covers the client's own number, the longer number that starts with it, and "120000", a
  // prefix of both that has no loans of its own. The two loan sources must give the same report
  // for each.
  for (const char* account : {"1200001", "12000012", "120000"}) {
    SCOPED_TRACE(account);
    AccountRecord client = test::WorkedClient();
    SetFieldText(client.accountNumber, account);
    // Returns both text and runs, so formats are compared as well as characters.
    const auto build = [&](const LoanSource& source) {
      RecordingSink sink;
      CurrentDocumentScope scope(sink);
      BuildAccountReport(test::WorkedBranch(), client, "20070105", "08:00:00", source);
      return std::pair(sink.text(), sink.runs());
    };
    const auto whole = build(ReadAllLoans);
    // Adapts ReadClientLoans to a LoanSource by fixing the account number.
    const auto own = build([&](const LoanVisitor& visit) { ReadClientLoans(account, visit); });
    EXPECT_EQ(own.first, whole.first);
    EXPECT_EQ(own.second, whole.second);
  }
}

}  // namespace
}  // namespace credora
