#include "documents/host/report_documents.h"

#include <string>

#include "convert/clock.h"
#include "documents/cash_flow_statement.h"
#include "documents/cash_up_report.h"
#include "documents/host/document_host.h"
#include "store/branch_file.h"
#include "store/loan_file.h"

namespace credora {

void ShowCashUpReport(platform::Dialog& owner, const CashUpFigures& figures) {
  ShowDocument(owner, [branch = Branch(), &figures, date = DateStamp(DatePicture::YearMonthDay),
                       time = TimeStamp()] { BuildCashUpReport(branch, figures, date, time); });
}

void ShowCashFlowStatement(platform::Dialog& owner) {
  ShowDocument(
      owner, [branch = Branch(), today = DateStamp(DatePicture::YearMonthDay), time = TimeStamp()] {
        BuildCashFlowStatement(branch, today, time,
                               [](const LoanVisitor& visit) { ReadAllLoans(visit); });
      });
}

}  // namespace credora
