/*
 * Builds the nine dialog templates one at a time for tests to look at. Inspect registers a
 * reaction on the template's id, runs the dialog modally with an empty procedure, hands the built
 * dialog to the check and closes it.
 */
#include "inspect_template.h"

#include <gtest/gtest.h>

#include "platform/scripted_user.h"
#include "resources/account_report_template.h"
#include "resources/account_template.h"
#include "resources/branch_setup_template.h"
#include "resources/find_template.h"
#include "resources/loan_template.h"
#include "resources/main_dialog_template.h"
#include "resources/payment_template.h"
#include "resources/shift_template.h"
#include "resources/stock_control_template.h"

namespace credora::test {

using namespace resources;

// The template texts test pairs its tables with this array by index, so its rows must follow this
// order.
const platform::DialogTemplate* const kTemplates[9] = {
    &MainDialogTemplate(), &BranchSetUpTemplate(), &StockControlTemplate(),
    &ShiftTemplate(),      &account::Template(),   &find::Template(),
    &loan::Template(),     &payment::Template(),   &account_report::Template()};

void Inspect(const platform::DialogTemplate& t,
             const std::function<void(platform::Dialog&)>& check) {
  platform::ScriptedUser user;
  user.on(t.id, [&](platform::ScriptContext& c) {
    check(c.dialog());
    c.closeBox();
  });
  platform::DialogProc proc;
  platform::RunModal(t, proc);
  EXPECT_TRUE(user.problems().empty());
}

}  // namespace credora::test
