/*
 * Checks the shared pieces of every document: the separator rule, the document head, and the
 * debtor block that sets branch and client details side by side. Each test writes into a
 * RecordingSink made current by a scope, then compares the formatted result with an expected
 * document.
 */
#include "documents/conventions.h"

#include <gtest/gtest.h>

#include <cstring>

#include "convert/text.h"
#include "documents/document_sink.h"
#include "expected_document.h"
#include "tests/support/sample_records.h"

namespace credora {
namespace {

using documents_test::ExpectedDocument;
using documents_test::SameDocument;

// The rule switches to its own format for the tabs and back to body afterwards, so the line end
// written after it needs no SetFormat of its own.
TEST(Conventions, SeparatorRuleIsUnderlinedTabsThenBodyAgain) {
  for (int tabs : {6, 10, 12}) {
    RecordingSink sink;
    CurrentDocumentScope scope(sink);
    SetFormat(TextFormat::Body);
    AppendText("x");
    SeparatorRule(tabs);
    AppendText("\r\n");
    EXPECT_TRUE(SameDocument(sink, ExpectedDocument().body("x").rule(tabs).body("\r\n")))
        << tabs << " tabs";
  }
}

TEST(Conventions, DocumentHeadIsIndentTitleCompanyDateAndTime) {
  RecordingSink sink;
  CurrentDocumentScope scope(sink);
  // The head takes plain texts, not records, so the same call serves every document title.
  DocumentHead("CASH-UP REPORT", "Credora Small Loans", "20061006", "14:05:09");
  EXPECT_TRUE(SameDocument(sink, ExpectedDocument()
                                     .body("        ")
                                     .title("CASH-UP REPORT")
                                     .body("\r\n\r\n\r\n")
                                     .heading("Credora Small Loans")
                                     .body("\r\n\r\n\t\t20061006    14:05:09\r\n")));
}

// The branch column holds the address lines, telephone, fax and company number. The client column
// holds the surname, first address line, suburb, city, telephone and cell number, then the account
// number. Blanking fields on both sides shows that the two separating tabs are always written; the
// sixth line is nothing but the tabs.
TEST(Conventions, DebtorBlockKeepsBothColumnsWhenFieldsAreEmpty) {
  BranchRecord branch = test::WorkedBranch();
  AccountRecord client = test::WorkedClient();
  SetFieldText(branch.address2, "");
  SetFieldText(branch.companyNumber, "");
  SetFieldText(client.suburb, "");
  SetFieldText(client.cellNumber, "");

  RecordingSink sink;
  CurrentDocumentScope scope(sink);
  DebtorBlock(branch, client);
  EXPECT_TRUE(SameDocument(sink, ExpectedDocument().body("12 Main Road\t\tMokoena\r\n"
                                                         "\t\t4 Oak Street\r\n"
                                                         "Johannesburg 2193\t\t\r\n"
                                                         "011 456 1234\t\tJohannesburg\r\n"
                                                         "011 456 1235\t\t0119876543\r\n"
                                                         "\t\t\r\n"
                                                         "\t\tAccount # 1200001\r\n")));
}

// Filling address1, surname and account number to their full size shows that each is read up to
// its width only: thirty letters for each name field and ten sevens for the account number, with
// nothing of the following field.
TEST(Conventions, FieldsFilledToTheirWidthAreNotReadPast) {
  // Fields without a terminating zero end at their width; the next field is not printed.
  BranchRecord branch = test::WorkedBranch();
  AccountRecord client = test::WorkedClient();
  std::memset(branch.address1, 'A', sizeof branch.address1);
  std::memset(client.surname, 'S', sizeof client.surname);
  std::memset(client.accountNumber, '7', sizeof client.accountNumber);

  RecordingSink sink;
  CurrentDocumentScope scope(sink);
  DebtorBlock(branch, client);
  const std::string firstLine = std::string(30, 'A') + "\t\t" + std::string(30, 'S') + "\r\n";
  EXPECT_EQ(sink.text().substr(0, firstLine.size()), firstLine);
  EXPECT_NE(sink.text().find("\t\tAccount # 7777777777\r\n"), std::string::npos);
}

}  // namespace
}  // namespace credora
