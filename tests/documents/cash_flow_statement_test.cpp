/*
 * Checks the cash flow statement, which lists each active loan due on or before today and totals
 * the loan book. The expected document holds a head, a column header over a ten-tab rule, the due
 * rows, the due count and due sums, and another rule. After these come the active count, the
 * projected monthly profit and the amount on loan, ending without a line end. The cases run the
 * same five-loan book against different days, then empty and settled-only books, and a loan whose
 * due date is cut short.
 */
#include "documents/cash_flow_statement.h"

#include <gtest/gtest.h>

#include "documents/document_sink.h"
#include "expected_document.h"
#include "tests/support/sample_records.h"

namespace credora {
namespace {

using documents_test::ExpectedDocument;
using documents_test::SameDocument;
using test::MakeLoan;

struct Foot {
  const char* dueCount;
  const char* owedDue;
  const char* installmentsDue;
  const char* activeCount;
  const char* profit;
  const char* onLoan;
};

// Counts and sums come in as text, so each case states exactly how its figures print, including
// the short zero form " 0".
ExpectedDocument ExpectedStatement(const char* today, const char* rows, const Foot& foot) {
  ExpectedDocument expected;
  expected.body("        ")
      .title("Cash Flow Statement / Due Check Sheet")
      .body("\r\n\r\n\r\n")
      .heading("Credora Small Loans")
      .body(std::string("\r\n\r\n\t\t") + today + "    23:59:59\r\n")
      .body("\r\n\r\n")
      .body("Account # \tInv #\tBalance\tInstallment\tDue Date\r\n")
      .rule(10)
      .body("\r\n")
      .body(rows)
      .body("\r\n")
      .body(std::string("Number of Due Accounts\t: \t") + foot.dueCount + "\r\n")
      .body("\r\n")
      .body(std::string("Total Owed Due Amount\t:\t") + foot.owedDue + "\r\n")
      .body(std::string("Total Due Installments\t:\t") + foot.installmentsDue + "\r\n")
      .rule(10)
      .body("\r\n\r\n")
      .body(std::string("Number of Active Accounts\t: \t") + foot.activeCount + "\r\n")
      .body("\r\n")
      .body(std::string("Profit Projected /Month\t:\t") + foot.profit + "\r\n")
      .body(std::string("Total Amount on Loan\t:\t") + foot.onLoan);  // no line end
  return expected;
}

// The loan book: file order matters for the listed rows.
std::vector<LoanRecord> LoanBook() {
  // Due dates are stored day first while the day given to the builder is year first, so the
  // statement has to rearrange them before comparing.
  return {
      MakeLoan(
          {"1200001", "100", "20061006", "20070115", "28112006", "", 3, 1000, 30, 1300, 433, 100}),
      MakeLoan({"1200002", "101", "20061010", "20070110", "29112006", "", 3, 500, 25, 625, 208.5L,
                41.25L}),
      // Settled long ago: left out of every figure although its due date is past.
      MakeLoan({"1200003", "102", "20060901", "20061001", "28102006", "210", 0, 200, 25, 0, 0, 50}),
      MakeLoan(
          {"1200004", "103", "20061215", "20070415", "28012007", "", 4, 1600, 25, 2000, 500, 200}),
      MakeLoan(
          {"1200005", "104", "20061115", "20070215", "28122006", "", 3, 750, 20, 900, 300, 60}),
  };
}

TEST(CashFlowStatement, ListsActiveLoansDueOnOrBeforeTodayAndTotalsTheBook) {
  // Profit 401.25 is 100 + 41.25 + 200 + 60 and the amount on loan, 4825, is 1300 + 625 + 2000 +
  // 900 over the four active loans. The settled loan's profit of 50 is left out, so these totals
  // are the same on every day. On 5 Jan 2007 the due sums are 1300 + 625 + 900 = 2825 and 433 +
  // 208.5 + 300 = 941.50.
  const struct {
    const char* name;
    const char* today;
    const char* rows;
    Foot foot;
  } cases[] = {
      {"due today is listed, due tomorrow and later only counted",
       "20061128",
       "1200001\t100\t 1300.00\t 433.00\t28112006\r\n",
       {"1", " 1300.00", " 433.00", "4", " 401.25", " 4825.00"}},
      // Compared year first: 28 Dec 2006 lies before 5 Jan 2007, 28 Jan 2007 after it.
      {"due dates of the previous year are due",
       "20070105",
       "1200001\t100\t 1300.00\t 433.00\t28112006\r\n1200002\t101\t 625.00\t "
       "208.50\t29112006\r\n1200005\t104\t 900.00\t 300.00\t28122006\r\n",
       {"3", " 2825.00", " 941.50", "4", " 401.25", " 4825.00"}},
      {"nothing due yet", "20061127", "", {"0", " 0", " 0", "4", " 401.25", " 4825.00"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSink sink;
    CurrentDocumentScope scope(sink);
    BuildCashFlowStatement(test::WorkedBranch(), c.today, "23:59:59", test::LoansFrom(LoanBook()));
    EXPECT_TRUE(SameDocument(sink, ExpectedStatement(c.today, c.rows, c.foot)));
    // The tab stops are reset once, at offset 0, before anything is written.
    EXPECT_EQ(sink.tabStopResets(), std::vector<std::size_t>{0});
  }
}

// An empty book, a book with only a settled loan and a default-constructed source all give no
// rows, counts of 0 and every sum in the zero form " 0".
TEST(CashFlowStatement, EmptyLoanBookGivesZeroFormSumsAndZeroCounts) {
  const std::vector<LoanRecord> settledOnly = {
      MakeLoan({"1200003", "102", "20060901", "20061001", "28102006", "210", 0, 200, 25, 0, 0, 50}),
  };
  for (const LoanSource& loans :
       {test::LoansFrom({}), test::LoansFrom(settledOnly), LoanSource()}) {
    RecordingSink sink;
    CurrentDocumentScope scope(sink);
    BuildCashFlowStatement(test::WorkedBranch(), "20061128", "23:59:59", loans);
    EXPECT_TRUE(
        SameDocument(sink, ExpectedStatement("20061128", "", {"0", " 0", " 0", "0", " 0", " 0"})));
  }
}

// The due date "2811" is shorter than eight digits. With today 20061006 the loan is still listed
// and counted both due and active, so the due sums are 1300 and 433, and the book totals are a
// profit of 100 and 1300 on loan.
TEST(CashFlowStatement, DamagedDueDateIsListedForChecking) {
  // A due date cut short cannot be placed; the loan is shown rather than silently skipped.
  const std::vector<LoanRecord> file = {
      MakeLoan({"1200001", "100", "20061006", "20070115", "2811", "", 3, 1000, 30, 1300, 433, 100}),
  };
  RecordingSink sink;
  CurrentDocumentScope scope(sink);
  BuildCashFlowStatement(test::WorkedBranch(), "20061006", "23:59:59", test::LoansFrom(file));
  EXPECT_TRUE(SameDocument(
      sink, ExpectedStatement("20061006", "1200001\t100\t 1300.00\t 433.00\t2811\r\n",
                              {"1", " 1300.00", " 433.00", "1", " 100.00", " 1300.00"})));
}

}  // namespace
}  // namespace credora
