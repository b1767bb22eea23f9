// The find dialog, run from the account report dialog (which shows whatever the find dialog
// left selected): which criterion is searched, what is selected and which notice is shown.
#include "client_flow.h"
#include "platform/dialog.h"
#include "resources/account_report_template.h"
#include "resources/account_template.h"
#include "resources/client_messages.h"
#include "resources/find_template.h"
#include "resources/messages.h"
#include "store/account_file.h"
#include "tasks/account_dialog.h"
#include "tasks/account_report_dialog.h"

namespace credora::test {
namespace {

using namespace resources;
using platform::ScriptContext;
namespace report = resources::account_report;

using FindDialogFlow = ClientFlow;

TEST_F(FindDialogFlow, CriteriaSelectTheFirstOccurrence) {
  struct Case {
    const char* name;
    const char* account;
    const char* id;
    const char* shownAccount;  // the client shown afterwards
    const char* notice;        // nullptr: none
    unsigned style;
  };
  const Case cases[] = {
      {"full account number", "12000003", "", "12000003", kUpdateLogged, 0},
      {"the last three digits, first found in an earlier telephone", "003", "", "12000001",
       kUpdateLogged, 0},
      {"the ID number", "", kIdB, "12000002", kUpdateLogged, 0},
      {"both boxes: only the account number counts", "12000003", kIdB, "12000003", kUpdateLogged,
       0},
      {"found nowhere selects the first client", "55555", "", "12000001", kNotFound, 0},
      {"an ID found nowhere", "", "9999999999999", "12000001", kNotFound, 0},
      {"both empty: the field rules, without an icon", "", "", "12000002", kIncompleteFields, 0},
  };
  startWith(ShiftBranch(), ShiftStock(5000),
            {Client("12000001", kIdA, "ADAMS", "A", "0110000030"),
             Client("12000002", kIdB, "BOTHA"), Client("12000003", kIdC, "CELE")});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t shown = messages().size();
    user.on(report::kDialog, [&c](ScriptContext& s) {
      // Something else is selected before, so that "unchanged" can be told from slot 0.
      Accounts().setCurrentAccount(1);
      platform::Dialog* caller = platform::CurrentDialog();
      s.click(report::kFindButton);
      EXPECT_EQ(platform::CurrentDialog(), caller);  // the find dialog kept its own handle
      EXPECT_EQ(s.shown(report::kAccountValue), c.shownAccount);
      s.escape();
    });
    user.on(find::kDialog, FindBy(c.account, c.id));
    runTask(RunAccountReportDialog);
    ASSERT_EQ(messages().size(), shown + 1);
    EXPECT_EQ(messages().back(), c.notice);
    EXPECT_EQ(styles().back(), c.style);
  }
}

TEST_F(FindDialogFlow, TheCriteriaAreCutToTheirFields) {
  // Ten digits typed for an account number: only nine are searched for.
  startWith(ShiftBranch(), ShiftStock(5000),
            {Client("12000001", kIdA, "ADAMS"), Client("120000022", kIdB, "BOTHA")});
  user.on(report::kDialog, [](ScriptContext& s) {
    s.click(report::kFindButton);
    EXPECT_EQ(s.shown(report::kSurnameValue), "BOTHA,THANDI");
    s.escape();
  });
  user.on(find::kDialog, FindBy("1200000229"));
  runTask(RunAccountReportDialog);
  EXPECT_EQ(messages(), std::vector<std::string>{kUpdateLogged});
}

TEST_F(FindDialogFlow, ExitAndTheCloseBoxLeaveTheSelection) {
  startWith(ShiftBranch(), ShiftStock(5000),
            {Client("12000001", kIdA, "ADAMS"), Client("12000002", kIdB, "BOTHA")});
  for (const bool closeBox : {false, true}) {
    user.on(account::kDialog, [](ScriptContext& s) {
      s.scroll(account::kBrowseBar, platform::ScrollRequest::LineRight);
      s.click(account::kFindButton);
      EXPECT_EQ(s.shown(account::kSurnameBox), "BOTHA");
      s.escape();
    });
    user.on(find::kDialog, [closeBox](ScriptContext& s) {
      s.type(find::kAccountBox, "12000001");  // typed but never searched
      if (closeBox) {
        s.closeBox();
      } else {
        s.click(platform::kIdCancel);
      }
    });
    runTask(RunAccountDialog);
  }
  EXPECT_TRUE(messages().empty());
}

}  // namespace
}  // namespace credora::test
