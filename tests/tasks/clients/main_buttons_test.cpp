// The main dialog's four client buttons open their dialogs, without the password.
#include "app/main_dialog.h"
#include "client_flow.h"
#include "resources/account_report_template.h"
#include "resources/account_template.h"
#include "resources/loan_template.h"
#include "resources/main_dialog_template.h"
#include "resources/payment_template.h"

namespace credora::test {
namespace {

using namespace resources;
using platform::ScriptContext;

using MainButtonsFlow = ClientFlow;

TEST_F(MainButtonsFlow, EachClientButtonOpensItsDialog) {
  startWith(ShiftBranch(), ShiftStock(5000), {Client("12000041", kIdA, "MOKOENA")});
  user.on(kMainDialog, [](ScriptContext& c) {
    for (int button : {kAccountsButton, kLoanButton, kPaymentButton, kAccountReportButton}) {
      c.click(button);
    }
    c.closeBox();
  });
  for (int dialog : {account::kDialog, loan::kDialog, payment::kDialog, account_report::kDialog}) {
    user.on(dialog, [](ScriptContext& c) {
      // The main dialog read the records and probed the client file: each dialog opens.
      EXPECT_EQ(platform::CurrentDialog(), &c.dialog());
      c.escape();
    });
  }
  app::RunMainDialog();
  EXPECT_EQ(user.openedDialogs(), (std::vector<int>{kMainDialog, account::kDialog, loan::kDialog,
                                                    payment::kDialog, account_report::kDialog}));
  EXPECT_TRUE(messages().empty());
}

}  // namespace
}  // namespace credora::test
