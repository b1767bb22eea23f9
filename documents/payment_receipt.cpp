#include "documents/payment_receipt.h"

#include <string>

#include "convert/amount.h"
#include "convert/text.h"
#include "documents/conventions.h"
#include "documents/document_sink.h"
#include "store/records.h"

namespace credora {

void BuildPaymentReceipt(const BranchRecord& branch, const AccountRecord& account,
                         const LoanRecord& loan, Amount receiptAmount, std::string_view date,
                         std::string_view time) {
  const std::string amount = FormatAmount(receiptAmount);
  const std::string installment = FormatAmount(LoadAmount(loan.installment));
  const std::string balance = FormatAmount(LoadAmount(loan.balance));
  const std::string monthsLeft = FormatLong(MonthsLeft(loan));

  const std::string title = NumberedTitle("Receipt no #", FieldText(loan.lastReceipt));
  DocumentHead(title, FieldText(branch.companyName), date, time);
  DebtorHeading();
  DebtorBlock(branch, account);
  ConsultantLine(branch);
  SeparatorRule(kRuleTabsHostStops);
  AppendText("\r\nReceipt Amnt\tInstallment\tBalance\tMonths left\r\n");
  SeparatorRule(kRuleTabsHostStops);
  AppendText("\r\n\r\n" + amount + "\t" + installment + "\t" + balance + "\t" + monthsLeft +
             "\r\n\r\n");
  SeparatorRule(kRuleTabsHostStops);
  AppendText("\r\n");
}

}  // namespace credora
