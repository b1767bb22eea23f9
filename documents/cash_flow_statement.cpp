#include "documents/cash_flow_statement.h"

#include <cstdint>
#include <string>

#include "convert/text.h"
#include "documents/conventions.h"
#include "documents/document_sink.h"

namespace credora {
namespace {

// Part of a text, empty where the text is too short: never reads past a field.
std::string_view Slice(std::string_view text, std::size_t start, std::size_t count) {
  return start < text.size() ? text.substr(start, count) : std::string_view();
}

// The stored "ddMMyyyy" due date as the number yyyyMMdd, so that dates compare across
// years. A damaged (short) date gives a smaller number and is listed as due, for checking.
std::int32_t DueDateNumber(std::string_view dueDayFirst) {
  std::string yearFirst(Slice(dueDayFirst, 4, 4));
  yearFirst += Slice(dueDayFirst, 2, 2);
  yearFirst += Slice(dueDayFirst, 0, 2);
  return static_cast<std::int32_t>(ParseDigits(yearFirst));
}

struct Figures {
  std::int32_t dueCount = 0;
  std::int32_t activeCount = 0;
  Amount owedDue = 0;
  Amount installmentsDue = 0;
  Amount profitPerMonth = 0;
  Amount onLoan = 0;
};

}  // namespace

void BuildCashFlowStatement(const BranchRecord& branch, std::string_view today,
                            std::string_view time, const LoanSource& loans) {
  ResetTabStops();
  DocumentHead("Cash Flow Statement / Due Check Sheet", FieldText(branch.companyName), today, time);
  AppendText("\r\n\r\n");
  AppendText("Account # \tInv #\tBalance\tInstallment\tDue Date\r\n");
  SeparatorRule(kRuleTabsCashFlow);
  AppendText("\r\n");

  const auto todayNumber = static_cast<std::int32_t>(ParseDigits(today));
  Figures figures;
  if (loans) {
    loans([&](const LoanRecord& loan) {
      const Amount balance = LoadAmount(loan.balance);
      if (balance == 0) return true;  // settled: in no figure at all
      ++figures.activeCount;
      figures.profitPerMonth += LoadAmount(loan.profitPerMonth);
      figures.onLoan += balance;
      if (DueDateNumber(FieldText(loan.dueDate)) > todayNumber) return true;

      const Amount installment = LoadAmount(loan.installment);
      ++figures.dueCount;
      figures.owedDue += balance;
      figures.installmentsDue += installment;
      AppendText(FieldText(loan.accountNumber));
      AppendText("\t");
      AppendText(FieldText(loan.invoiceNumber));
      AppendText("\t");
      AppendText(FormatAmount(balance));
      AppendText("\t");
      AppendText(FormatAmount(installment));
      AppendText("\t");
      AppendText(FieldText(loan.dueDate));
      AppendText("\r\n");
      return true;
    });
  }

  AppendText("\r\n");
  AppendText("Number of Due Accounts\t: \t" + FormatLong(figures.dueCount) + "\r\n");
  AppendText("\r\n");
  AppendText("Total Owed Due Amount\t:\t" + FormatAmount(figures.owedDue) + "\r\n");
  AppendText("Total Due Installments\t:\t" + FormatAmount(figures.installmentsDue) + "\r\n");
  SeparatorRule(kRuleTabsCashFlow);
  AppendText("\r\n\r\n");
  AppendText("Number of Active Accounts\t: \t" + FormatLong(figures.activeCount) + "\r\n");
  AppendText("\r\n");
  AppendText("Profit Projected /Month\t:\t" + FormatAmount(figures.profitPerMonth) + "\r\n");
  // The statement ends on this figure, without a line end.
  AppendText("Total Amount on Loan\t:\t" + FormatAmount(figures.onLoan));
}

}  // namespace credora
