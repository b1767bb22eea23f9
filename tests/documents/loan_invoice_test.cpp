/*
 * Checks BuildLoanInvoice by recording its output in a RecordingSink that a CurrentDocumentScope
 * makes the current document. SameDocument then compares the text and its format runs against an
 * ExpectedDocument. ExpectedInvoice builds that document from the fixed invoice layout, filling in
 * only the parts that an InvoiceText supplies. One test uses the worked records as they stand. The
 * other empties several fields to show that each empty field leaves only its own place blank.
 */
#include "documents/loan_invoice.h"

#include <gtest/gtest.h>

#include "convert/text.h"
#include "documents/document_sink.h"
#include "expected_document.h"
#include "tests/support/sample_records.h"

namespace credora {
namespace {

using documents_test::ExpectedDocument;
using documents_test::SameDocument;

// The declaration closes every invoice. Its last line ends in a blank after the dots and has no
// line end.
constexpr char kDeclaration[] =
    "I / We declare :\r\n\r\n"
    "1. Receipt of this document describing the loan transaction requested.\r\n"
    "2. The details of the document to be truthfull and correct.\r\n"
    "3. Receipt of the loan amount described in the document.\r\n"
    "4. Re-affirmation of my / our contractual obligations to the\r\n"
    "   issuer, as described in my / our Contract Document.\r\n"
    "5. Forthwith, I am / We are thus contractually indebted for\r\n"
    "   the total amount due as described in this document.\r\n\r\n"
    "Signed  (account holder).............................. \r\n\r\n"
    "Witness .............................. \r\n\r\n"
    "Date .............................. ";

// What varies between invoices; everything else is the fixed layout below.
struct InvoiceText {
  const char* title;
  const char* company;
  const char* dateAndTime;
  // Seven lines, each with the branch detail, two tabs and the client detail, ended by "\r\n". The
  // last line has no branch part.
  const char* debtorLines[7];
  const char* consultant;
  const char* figures;
};

// The expected runs follow the call order, and consecutive body calls are given as separate
// pieces, matching the order the builder writes them.
ExpectedDocument ExpectedInvoice(const InvoiceText& v) {
  ExpectedDocument expected;
  expected.body("        ")
      .title(v.title)
      .body("\r\n\r\n\r\n")
      .heading(v.company)
      .body("\r\n\r\n\t\t")
      .body(v.dateAndTime)
      .body("\r\n")
      .body("\r\n\t\t")
      .heading("Debtor ")
      .body("\r\n");
  // Each debtor line is a body piece of its own, in the order of the array.
  for (const char* line : v.debtorLines) expected.body(line);
  expected.body("\r\nConsultant ")
      .body(v.consultant)
      .body("\r\n")
      .rule(6)
      .body("\r\nLoan Amnt\t@ Rate\tBalance\tInstallmnt/ Month\r\n")
      .rule(6)
      .body("\r\n\r\n")
      .body(v.figures)
      .body("\r\n\r\n")
      .rule(6)
      .body("\r\n\r\n")
      .body(kDeclaration);
  return expected;
}

TEST(LoanInvoice, WorkedLoanRowByRow) {
  RecordingSink sink;
  CurrentDocumentScope scope(sink);
  // The time comes from the caller; the date in "20061006    14:05:09" comes from the records.
  BuildLoanInvoice(test::WorkedBranch(), test::WorkedClient(), test::WorkedLoan(), "14:05:09");

  // The number is the loan's own (100), not the counter, which stands at 101 already.
  EXPECT_TRUE(SameDocument(
      sink, ExpectedInvoice({"Loan Invoice #     100",
                             "Credora Small Loans",
                             "20061006    14:05:09",
                             {"12 Main Road\t\tMokoena\r\n", "Parktown\t\t4 Oak Street\r\n",
                              "Johannesburg 2193\t\tSoweto\r\n", "011 456 1234\t\tJohannesburg\r\n",
                              "011 456 1235\t\t0119876543\r\n", "2006/012345/07\t\t0821234567\r\n",
                              "\t\tAccount # 1200001\r\n"},
                             "Thandi",
                             " 1000.00\t 30.00\t 1300.00\t 433.00/3"})));
  // The invoice relies on the stops the host set and never resets them.
  EXPECT_TRUE(sink.tabStopResets().empty());  // the host's four stops stay in force
}

TEST(LoanInvoice, EmptyFieldsLeaveTheirColumnEmptyAndTheOthersInPlace) {
  BranchRecord branch = test::WorkedBranch();
  AccountRecord client = test::WorkedClient();
  // Each emptied field maps to one blank in the expected text. The empty company gives an empty
  // heading. The empty address3 gives "\t\tSoweto". The empty facsimile and telephone together
  // give "\t\t\r\n". The empty surname and account number drop "Mokoena" and "1200001".
  SetFieldText(branch.companyName, "");
  SetFieldText(branch.address3, "");
  SetFieldText(branch.facsimile, "");
  SetFieldText(branch.shiftConsultant, "");
  SetFieldText(client.surname, "");
  SetFieldText(client.telephone, "");
  SetFieldText(client.accountNumber, "");
  LoanRecord loan = test::WorkedLoan();
  // With no invoice number, the title keeps its label and padding: "Loan Invoice #     ".
  SetFieldText(loan.invoiceNumber, "");

  RecordingSink sink;
  CurrentDocumentScope scope(sink);
  BuildLoanInvoice(branch, client, loan, "09:00:00");
  EXPECT_TRUE(SameDocument(
      sink, ExpectedInvoice({"Loan Invoice #     ",
                             "",
                             "20061006    09:00:00",
                             {"12 Main Road\t\t\r\n", "Parktown\t\t4 Oak Street\r\n",
                              "\t\tSoweto\r\n", "011 456 1234\t\tJohannesburg\r\n", "\t\t\r\n",
                              "2006/012345/07\t\t0821234567\r\n", "\t\tAccount # \r\n"},
                             "",
                             " 1000.00\t 30.00\t 1300.00\t 433.00/3"})));
  // The document ends on the date line of the declaration, without a line end.
  const std::string end = "\r\n\r\nDate .............................. ";
  // This guards the substr below: a shorter text would make the start position wrap around, so the
  // ASSERT stops the test first.
  ASSERT_GE(sink.text().size(), end.size());
  EXPECT_EQ(sink.text().substr(sink.text().size() - end.size()), end);
}

}  // namespace
}  // namespace credora
