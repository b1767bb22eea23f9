/*
 * Checks the cash-up report printed from a stock record's shift figures: a head, the consultant's
 * name on its own line, then six labelled figures between two six-tab rules. Shift builds a zeroed
 * stock record with the unit values and shift counts set, and CashUpFiguresOf turns it into the
 * figures the builder takes. Unlike the loan documents, this report never resets the tab stops.
 */
#include "documents/cash_up_report.h"

#include <gtest/gtest.h>

#include <cstring>

#include "documents/document_sink.h"
#include "expected_document.h"
#include "tests/support/sample_records.h"

namespace credora {
namespace {

using documents_test::ExpectedDocument;
using documents_test::SameDocument;

// Amounts go through StoreAmount, while the three counts are single bytes, so 255 is the largest
// count a shift can carry.
StockRecord Shift(long double onHand, long double opening, std::uint8_t payments,
                  std::uint8_t newAccounts, std::uint8_t invoices) {
  StockRecord stock;
  std::memset(&stock, 0, sizeof stock);
  StoreAmount(stock.unitsOnHand, onHand);
  StoreAmount(stock.openingStock, opening);
  stock.paymentsThisShift = payments;
  stock.newAccountsThisShift = newAccounts;
  stock.invoicesThisShift = invoices;
  return stock;
}

TEST(CashUpReport, ShowsTheShiftsSixFiguresBehindTheFirstTabStop) {
  // Stock movement is the starting value less the ending value. 1000 - 700 gives 300.00, equal
  // values give the zero form " 0", and 5000 - 6000.50 gives -1000.50, where the minus sign takes
  // the place of the leading space.
  const struct {
    const char* name;
    StockRecord stock;
    const char* lines;
  } cases[] = {
      {"two payments, one new client and three loans", Shift(700, 1000, 2, 1, 3),
       "Ending Stock Value\t:  700.00\r\n"
       "Starting Stock Value\t:  1000.00\r\n"
       "Number of Payments/Shift\t: 2\r\n"
       "Number of New Accnts/Shift\t: 1\r\n"
       "Number of Invoices/Shift\t: 3\r\n"
       "Stock Movement\t:  300.00\r\n"},
      {"no transaction: movement in the zero form", Shift(5000, 5000, 0, 0, 0),
       "Ending Stock Value\t:  5000.00\r\n"
       "Starting Stock Value\t:  5000.00\r\n"
       "Number of Payments/Shift\t: 0\r\n"
       "Number of New Accnts/Shift\t: 0\r\n"
       "Number of Invoices/Shift\t: 0\r\n"
       "Stock Movement\t:  0\r\n"},
      {"stock booked in during the shift", Shift(6000.5L, 5000, 0, 0, 255),
       "Ending Stock Value\t:  6000.50\r\n"
       "Starting Stock Value\t:  5000.00\r\n"
       "Number of Payments/Shift\t: 0\r\n"
       "Number of New Accnts/Shift\t: 0\r\n"
       "Number of Invoices/Shift\t: 255\r\n"
       "Stock Movement\t: -1000.50\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSink sink;
    CurrentDocumentScope scope(sink);
    BuildCashUpReport(test::WorkedBranch(), CashUpFiguresOf(c.stock), "20061006", "17:30:00");
    EXPECT_TRUE(SameDocument(sink, ExpectedDocument()
                                       .body("        ")
                                       .title("CASH-UP REPORT")
                                       .body("\r\n\r\n\r\n")
                                       .heading("Credora Small Loans")
                                       .body("\r\n\r\n\t\t20061006    17:30:00\r\n")
                                       .body("Thandi\r\n")  // the consultant, without a label
                                       .rule(6)
                                       .body("\r\n")
                                       .body(c.lines)
                                       .rule(6)
                                       .body("\r\n")));
    // The report keeps whatever tab stops are already in force.
    EXPECT_TRUE(sink.tabStopResets().empty());
  }
}

}  // namespace
}  // namespace credora
