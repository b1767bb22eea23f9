#include "app/task_table.h"

#include "resources/main_dialog_template.h"
#include "tasks/branch_setup.h"
#include "tasks/shift.h"
#include "tasks/stock_control.h"

namespace credora::app {
namespace {

using namespace resources;

// A button without an entry does nothing. The account, loan, payment, account report and
// cash-flow buttons get their entries as their tasks are added.
constexpr TaskButton kTaskButtons[] = {
    {kShiftButton, false, RunShift},
    {kBranchSetUpButton, true, RunBranchSetUp},
    {kStockButton, true, RunStockControl},
};

}  // namespace

std::span<const TaskButton> TaskButtons() {
  return kTaskButtons;
}

}  // namespace credora::app
