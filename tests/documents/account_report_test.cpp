/*
 * Checks the account detail report, built from a branch, a client and a loan source, against an
 * expected document of formatted runs. The client part (head, rule, sixteen labelled client lines,
 * rule) is printed in every case. It is followed by one block for each loan whose account number
 * equals the client's exactly, in file order, each block closed by a twelve-tab rule. Each test
 * makes a RecordingSink the current document through a scope before building, then compares the
 * sink's text, formats and tab stop resets.
 */
#include "documents/account_report.h"

#include <gtest/gtest.h>

#include "convert/text.h"
#include "documents/document_sink.h"
#include "expected_document.h"
#include "tests/support/sample_records.h"

namespace credora {
namespace {

using documents_test::ExpectedDocument;
using documents_test::SameDocument;
using test::MakeLoan;

// The account number is appended to the title, so an empty number leaves the title ending in four
// spaces.
ExpectedDocument ExpectedClientPart(const char* accountNumber) {
  ExpectedDocument expected;
  expected.body("        ")
      .title(std::string("Account Detail Report    ") + accountNumber)
      .body("\r\n\r\n\r\n")
      .heading("Credora Small Loans")
      .body("\r\n\r\n\t\t20070105    08:00:00\r\n")
      .body("\r\n")
      .rule(12)
      .body("\r\n")
      .body(
          "Surname    \tMokoena\r\n"
          "Name       \tLerato\r\n"
          "ID Numb    \t8001015009087\r\n"
          "Address1   \t4 Oak Street\r\n"
          "Address2   \tOrlando East\r\n"
          "Address3   \tBox 17\r\n"
          "Suburb     \tSoweto\r\n"
          "City       \tJohannesburg\r\n"
          "Tel  num   \t0119876543\r\n"
          "Cell num   \t0821234567\r\n"
          "Bank       \tFirst Bank\r\n"
          "Card no    \t6011000990139424\r\n"
          "Kin1       \tSipho Mokoena\r\n"
          "Kin1 Tel   \t0112223333\r\n"
          "Kin2       \tNaledi Dube\r\n"
          "Kin2 Tel   \t0114445555\r\n")
      .rule(12)
      .body("\r\n");
  return expected;
}

struct BlockText {
  const char* invoice;
  const char* start;
  const char* end;
  const char* receipt;
  const char* amount;
  const char* rate;
  const char* balance;
  const char* installment;
  const char* months;
  const char* due;
};

// Each loan block opens with a blank line. Its first six fields sit at the left margin, and its
// last four sit three tabs in with two tabs before the value, so the block shape is fixed whatever
// the values.
void AddLoanBlock(ExpectedDocument& expected, const BlockText& b) {
  const std::string first[][2] = {
      {"Invoice #  ", b.invoice}, {"Date Start ", b.start},  {"Date End   ", b.end},
      {"L.Receipt #", b.receipt}, {"Loan Amnt  ", b.amount}, {"Loan Rate  ", b.rate},
  };
  const std::string second[][2] = {
      {"Balance    ", b.balance},
      {"Installment", b.installment},
      {"Mnths Left", b.months},
      {"Due Date", b.due},
  };
  expected.body("\r\n");
  for (const auto& line : first) expected.body(line[0] + "\t" + line[1] + "\r\n");
  for (const auto& line : second) expected.body("\t\t\t" + line[0] + "\t\t" + line[1] + "\r\n");
  expected.rule(12);
}

TEST(AccountReport, ListsOnlyThisClientsLoansInFileOrderAndEndsOnTheRule) {
  // Only the first and last loans belong to 1200001. The second begins with the client's number,
  // the third is a prefix of it and the fourth has no account, so only an exact match on the full
  // text is listed.
  const std::vector<LoanRecord> file = {
      MakeLoan(
          {"1200001", "100", "20061006", "20070115", "28012007", "203", 0, 1000, 30, 0, 0, 100}),
      MakeLoan({"12000012", "101", "20061007", "20070107", "28112006", "", 3, 500, 25, 625, 208,
                41.6666L}),  // begins with the client's number
      MakeLoan({"120000", "102", "20061008", "20061208", "28112006", "", 2, 200, 25, 250, 125,
                25}),  // the client's number begins with it
      MakeLoan({"", "103", "20061009", "20061109", "28112006", "", 1, 100, 25, 125, 125, 25}),
      MakeLoan({"1200001", "104", "20070102", "20070402", "28032007", "207", 2, 2000, 27.5L, 1700,
                850, 170}),
  };
  RecordingSink sink;
  CurrentDocumentScope scope(sink);
  BuildAccountReport(test::WorkedBranch(), test::WorkedClient(), "20070105", "08:00:00",
                     test::LoansFrom(file));

  ExpectedDocument expected = ExpectedClientPart("1200001");
  // The settled loan prints its zero balance and installment in the short form " 0", not " 0.00",
  // while nonzero amounts get two decimals.
  AddLoanBlock(expected, {"100", "20061006", "20070115", "203", " 1000.00", " 30.00", " 0", " 0",
                          "0", "28012007"});
  // A rate of 27.5 prints as " 27.50". Months left print as bare digits, without the leading space
  // that amounts get.
  AddLoanBlock(expected, {"104", "20070102", "20070402", "207", " 2000.00", " 27.50", " 1700.00",
                          " 850.00", "2", "28032007"});
  EXPECT_TRUE(SameDocument(sink, expected));
  // The default stops replace the host's before anything is written, and only then.
  EXPECT_EQ(sink.tabStopResets(), std::vector<std::size_t>{0});
  // The last block's twelve underlined tabs end the document, without a line end.
  ASSERT_FALSE(sink.runs().empty());
  EXPECT_EQ(sink.runs().back().format, TextFormat::Heading);
  // The last thirteen characters are the line feed ending the due-date line, followed by the
  // rule's twelve tabs.
  EXPECT_EQ(sink.text().substr(sink.text().size() - 13), std::string("\n").append(12, '\t'));
}

TEST(AccountReport, ClientWithoutLoansEndsWithTheClientPart) {
  const std::vector<LoanRecord> otherClientsOnly = {
      MakeLoan({"12000012", "101", "20061007", "20070107", "28112006", "", 3, 500, 25, 625, 208,
                41.6666L}),
  };
  // An empty file, a file holding only another client's loan and a default-constructed LoanSource
  // must all give the same client part and nothing more.
  for (const LoanSource& loans :
       {test::LoansFrom({}), test::LoansFrom(otherClientsOnly), LoanSource()}) {
    RecordingSink sink;
    CurrentDocumentScope scope(sink);
    BuildAccountReport(test::WorkedBranch(), test::WorkedClient(), "20070105", "08:00:00", loans);
    EXPECT_TRUE(SameDocument(sink, ExpectedClientPart("1200001")));
    EXPECT_EQ(sink.tabStopResets(), std::vector<std::size_t>{0});
  }
}

// Two empty account numbers do not count as a match, so the loan with no account is left out and
// the title ends in the bare label.
TEST(AccountReport, AnEmptyAccountNumberMatchesNoLoan) {
  AccountRecord client = test::WorkedClient();
  SetFieldText(client.accountNumber, "");
  const std::vector<LoanRecord> file = {
      MakeLoan({"", "103", "20061009", "20061109", "28112006", "", 1, 100, 25, 125, 125, 25}),
  };
  RecordingSink sink;
  CurrentDocumentScope scope(sink);
  BuildAccountReport(test::WorkedBranch(), client, "20070105", "08:00:00", test::LoansFrom(file));
  EXPECT_TRUE(SameDocument(sink, ExpectedClientPart("")));
}

// The worked loan has no receipt yet, so its receipt line shows only the label and the tab, while
// its balance of 1300 and installment of 433 print with two decimals.
TEST(AccountReport, LoanWithoutPaymentsShowsAnEmptyReceiptNumber) {
  RecordingSink sink;
  CurrentDocumentScope scope(sink);
  BuildAccountReport(test::WorkedBranch(), test::WorkedClient(), "20070105", "08:00:00",
                     test::LoansFrom({test::WorkedLoan()}));
  ExpectedDocument expected = ExpectedClientPart("1200001");
  AddLoanBlock(expected, {"100", "20061006", "20070115", "", " 1000.00", " 30.00", " 1300.00",
                          " 433.00", "3", "28112006"});
  EXPECT_TRUE(SameDocument(sink, expected));
}

}  // namespace
}  // namespace credora
