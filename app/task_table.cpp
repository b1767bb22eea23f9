#include "app/task_table.h"

#include "documents/host/report_documents.h"
#include "resources/main_dialog_template.h"
#include "tasks/account_dialog.h"
#include "tasks/account_report_dialog.h"
#include "tasks/branch_setup.h"
#include "tasks/loan_dialog.h"
#include "tasks/payment_dialog.h"
#include "tasks/shift.h"
#include "tasks/stock_control.h"

namespace credora::app {
namespace {

using namespace resources;

// A button without an entry does nothing.
constexpr TaskButton kTaskButtons[] = {
    {kShiftButton, false, RunShift},
    {kAccountsButton, false, RunAccountDialog},
    {kLoanButton, false, RunLoanDialog},
    {kPaymentButton, false, RunPaymentDialog},
    {kAccountReportButton, false, RunAccountReportDialog},
    {kBranchSetUpButton, true, RunBranchSetUp},
    {kStockButton, true, RunStockControl},
    {kCashFlowButton, true, ShowCashFlowStatement},
};

}  // namespace

std::span<const TaskButton> TaskButtons() {
  return kTaskButtons;
}

}  // namespace credora::app
