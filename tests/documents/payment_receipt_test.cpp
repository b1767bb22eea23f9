/*
 * Checks BuildPaymentReceipt against a receipt whose layout is fixed. Only the receipt number in
 * the title and the figures line change from case to case. The three cases follow the worked loan
 * through three payments. Each builds the loan record as it stands after its payment and records
 * the receipt in a RecordingSink made current by a CurrentDocumentScope. It then compares the
 * result with ExpectedReceipt. The receipt ends on a rule and a line end, with no declaration.
 */
#include "documents/payment_receipt.h"

#include <gtest/gtest.h>

#include "documents/document_sink.h"
#include "expected_document.h"
#include "tests/support/sample_records.h"

namespace credora {
namespace {

using documents_test::ExpectedDocument;
using documents_test::SameDocument;

// `figures` is the single line under the column captions: amount received, installment, balance
// and months left, separated by tabs.
ExpectedDocument ExpectedReceipt(const char* receiptNumber, const char* figures) {
  ExpectedDocument expected;
  expected.body("        ")
      .title(std::string("Receipt no #    ") + receiptNumber)
      .body("\r\n\r\n\r\n")
      .heading("Credora Small Loans")
      .body("\r\n\r\n\t\t20061106    10:15:00\r\n")
      .body("\r\n\t\t")
      .heading("Debtor ")
      .body("\r\n")
      .body("12 Main Road\t\tMokoena\r\n")
      .body("Parktown\t\t4 Oak Street\r\n")
      .body("Johannesburg 2193\t\tSoweto\r\n")
      .body("011 456 1234\t\tJohannesburg\r\n")
      .body("011 456 1235\t\t0119876543\r\n")
      .body("2006/012345/07\t\t0821234567\r\n")
      .body("\t\tAccount # 1200001\r\n")
      .body("\r\nConsultant Thandi\r\n")
      .rule(6)
      .body("\r\nReceipt Amnt\tInstallment\tBalance\tMonths left\r\n")
      .rule(6)
      .body("\r\n\r\n")
      .body(figures)
      .body("\r\n\r\n")
      .rule(6)
      .body("\r\n");
  return expected;
}

TEST(PaymentReceipt, ShowsTheLoanAsThePaymentLeftIt) {
  // The three payments of the worked loan, each receipt from the record the posting rewrote.
  const struct {
    const char* receipt;
    long double paid;
    std::int32_t monthsLeft;
    long double balance, installment;
    const char* figures;
  } cases[] = {
      {"201", 433, 2, 867, 433.5L, " 433.00\t 433.50\t 867.00\t2"},
      {"202", 433.5L, 1, 434, 434, " 433.50\t 434.00\t 434.00\t1"},
      // Settled: the balance and the installment print in the zero form, months left 0.
      {"203", 434, 0, 0, 0, " 434.00\t 0\t 0\t0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.receipt);
    // c.receipt goes into the record's receipt field, and the title must show it, so the number
    // comes from the loan record.
    const LoanRecord loan =
        test::MakeLoan({"1200001", "100", "20061006", "20070115", "28122006", c.receipt,
                        c.monthsLeft, 1000, 30, c.balance, c.installment, 100});
    RecordingSink sink;
    CurrentDocumentScope scope(sink);
    BuildPaymentReceipt(test::WorkedBranch(), test::WorkedClient(), loan, c.paid, "20061106",
                        "10:15:00");
    EXPECT_TRUE(SameDocument(sink, ExpectedReceipt(c.receipt, c.figures)));
    // Like the invoice, the receipt keeps the host's tab stops and never resets them.
    EXPECT_TRUE(sink.tabStopResets().empty());
  }
}

}  // namespace
}  // namespace credora
