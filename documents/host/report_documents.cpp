#include "documents/host/report_documents.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "convert/clock.h"
#include "documents/cash_flow_statement.h"
#include "documents/cash_up_report.h"
#include "documents/document_progress.h"
#include "documents/host/document_host.h"
#include "store/branch_file.h"
#include "store/data_dir.h"
#include "store/loan_file.h"

namespace credora {

void ShowCashUpReport(platform::Dialog& owner, const CashUpFigures& figures) {
  ShowDocument(owner, [branch = Branch(), &figures, date = DateStamp(DatePicture::YearMonthDay),
                       time = TimeStamp()] { BuildCashUpReport(branch, figures, date, time); });
}

namespace {

// Whole records in the loan file, the total a statement's progress counts towards; 0 when the
// file cannot be looked at.
std::uint64_t LoanRecordCount() {
  std::error_code error;
  const std::uintmax_t bytes = std::filesystem::file_size(DataPath(kLoanFile), error);
  return error ? 0 : bytes / sizeof(LoanRecord);
}

}  // namespace

void ShowCashFlowStatement(platform::Dialog& owner) {
  ShowDocument(
      owner, [branch = Branch(), today = DateStamp(DatePicture::YearMonthDay), time = TimeStamp()] {
        // Reading every loan is most of a long statement's work: it reports as it goes.
        BuildCashFlowStatement(
            branch, today, time,
            ReportingLoanSource([](const LoanVisitor& visit) { ReadAllLoans(visit); },
                                LoanRecordCount()));
      });
}

}  // namespace credora
