#include "documents/cash_up_report.h"

#include <string>

#include "convert/text.h"
#include "documents/conventions.h"
#include "documents/document_sink.h"

namespace credora {

void BuildCashUpReport(const BranchRecord& branch, const CashUpFigures& figures,
                       std::string_view date, std::string_view time) {
  // Each label holds a tab, so the figures line up behind the first tab stop.
  struct Line {
    std::string_view label;
    const std::string CashUpFigures::*figure;
  };
  static constexpr Line kLines[] = {
      {"Ending Stock Value\t: ", &CashUpFigures::endingStock},
      {"Starting Stock Value\t: ", &CashUpFigures::startingStock},
      {"Number of Payments/Shift\t: ", &CashUpFigures::payments},
      {"Number of New Accnts/Shift\t: ", &CashUpFigures::newAccounts},
      {"Number of Invoices/Shift\t: ", &CashUpFigures::invoices},
      {"Stock Movement\t: ", &CashUpFigures::movement},
  };

  DocumentHead("CASH-UP REPORT", FieldText(branch.companyName), date, time);
  AppendText(FieldText(branch.shiftConsultant));
  AppendText("\r\n");
  SeparatorRule(kRuleTabsHostStops);
  AppendText("\r\n");
  for (const Line& line : kLines) {
    AppendText(line.label);
    AppendText(figures.*line.figure);
    AppendText("\r\n");
  }
  SeparatorRule(kRuleTabsHostStops);
  AppendText("\r\n");
}

}  // namespace credora
