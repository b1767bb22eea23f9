#include "documents/loan_invoice.h"

#include <string>

#include "convert/amount.h"
#include "convert/text.h"
#include "documents/conventions.h"
#include "documents/document_sink.h"
#include "store/records.h"

namespace credora {
namespace {

// Printed whole, trailing blank included and without a final line end: the document ends
// with the date line the client fills in.
constexpr std::string_view kDeclaration =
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

}  // namespace

void BuildLoanInvoice(const BranchRecord& branch, const AccountRecord& account,
                      const LoanRecord& loan, std::string_view time) {
  const std::string loanAmount = FormatAmount(LoadAmount(loan.loanAmount));
  const std::string rate = FormatAmount(LoadAmount(loan.rate));
  const std::string balance = FormatAmount(LoadAmount(loan.balance));
  const std::string installment = FormatAmount(LoadAmount(loan.installment));
  const std::string months = FormatLong(MonthsLeft(loan));

  // The number stored in the loan record: the counter has moved on by the time this runs.
  const std::string title = NumberedTitle("Loan Invoice # ", FieldText(loan.invoiceNumber));
  DocumentHead(title, FieldText(branch.companyName), FieldText(loan.startDate), time);
  DebtorHeading();
  DebtorBlock(branch, account);
  ConsultantLine(branch);
  SeparatorRule(kRuleTabsHostStops);
  AppendText("\r\nLoan Amnt\t@ Rate\tBalance\tInstallmnt/ Month\r\n");
  SeparatorRule(kRuleTabsHostStops);
  AppendText("\r\n\r\n" + loanAmount + "\t" + rate + "\t" + balance + "\t" + installment + "/" +
             months + "\r\n\r\n");
  SeparatorRule(kRuleTabsHostStops);
  AppendText("\r\n\r\n");
  AppendText(kDeclaration);
}

}  // namespace credora
