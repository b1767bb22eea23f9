// The account report dialog: a client is chosen by FIND whatever happens in the find dialog,
// REPORT before that is canceled, and the report of the chosen client is handed over.
#include "client_flow.h"
#include "resources/account_report_template.h"
#include "resources/client_messages.h"
#include "resources/find_template.h"
#include "resources/messages.h"
#include "tasks/account_report_dialog.h"

namespace credora::test {
namespace {

using namespace resources;
using namespace resources::account_report;
using platform::ScriptContext;

// The fixture holds two clients and two loan records. The first record belongs to the second
// client (invoice 16) and the second to the first client (invoice 17). This lets a report be
// checked to list only its own client's loan.
class AccountReportFlow : public ClientFlow {
 protected:
  void SetUp() override {
    ClientFlow::SetUp();
    startWith(ShiftBranch(), ShiftStock(4000),
              {Client("12000041", kIdA, "MOKOENA", "LERATO"), Client("12000042", kIdB, "DLAMINI")});
    const LoanRecord loans[] = {Loan("12000042", "16", 0, 0, 0),
                                Loan("12000041", "17", 1300, 433, 3)};
    writeBytes("TRNSFL.dat", Bytes(loans));
  }
};

// REPORT before any FIND shows kCanceled with style 0x10. The dialog stays open, the account label
// keeps its template text, and no document is handed over.
TEST_F(AccountReportFlow, ReportBeforeFindIsCanceled) {
  const std::vector<std::string> before = allFiles();
  user.on(kDialog, [](ScriptContext& c) {
    c.click(kReportButton);
    EXPECT_FALSE(c.dialog().ended());
    EXPECT_EQ(c.shown(kAccountValue), "<Select via Find>");
    c.escape();
  });
  runTask(RunAccountReportDialog);
  EXPECT_EQ(messages(), std::vector<std::string>{kCanceled});
  EXPECT_EQ(styles(), std::vector<unsigned>{0x10});
  EXPECT_TRUE(documents.empty());
  EXPECT_EQ(changedSince(before), "");
}

// The find dialog is found, cancelled or fails to find. In every one of these cases a client ends
// up chosen, and REPORT then hands over exactly one account report.
TEST_F(AccountReportFlow, FindChoosesAClientWhateverHappens) {
  struct Case {
    const char* name;
    platform::Script find;
    std::vector<std::string> messages;
    const char* account;
    const char* name2;  // surname "," name as shown
  };
  const Case cases[] = {
      {"found", FindBy("12000042"), {kUpdateLogged}, "12000042", "DLAMINI,THANDI"},
      {"canceled: the first client, selected at opening",
       [](ScriptContext& s) { s.click(platform::kIdCancel); },
       {},
       "12000041",
       "MOKOENA,LERATO"},
      {"found nowhere: the first client",
       FindBy("777777"),
       {kNotFound},
       "12000041",
       "MOKOENA,LERATO"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const std::size_t shown = messages().size();
    const std::size_t handed = documents.size();
    const std::vector<std::string> before = allFiles();
    // k is captured by reference; the script runs within runTask during this same iteration.
    user.on(kDialog, [&k](ScriptContext& c) {
      c.click(kFindButton);
      EXPECT_EQ(c.shown(kAccountValue), k.account);
      EXPECT_EQ(c.shown(kSurnameValue), k.name2);
      c.click(kReportButton);
      EXPECT_TRUE(c.dialog().ended());  // REPORT after FIND closes the dialog
    });
    user.on(find::kDialog, k.find);
    runTask(RunAccountReportDialog);
    EXPECT_EQ(messagesSince(shown), k.messages);
    EXPECT_EQ(changedSince(before), "");  // choosing a client changes no data
    // ASSERT comes before back(), so an empty list is never read.
    ASSERT_EQ(documents.size(), handed + 1);
    EXPECT_EQ(documents.back().which, ClientDocument::AccountReport);
    const std::string report = Compose(documents.back());
    EXPECT_NE(report.find(std::string("Account Detail Report    ") + k.account), std::string::npos);
  }
  // The report of the first client lists its own loan only.
  const std::string report = Compose(documents.back());
  EXPECT_NE(report.find("Invoice #  \t17\r\n"), std::string::npos) << report;
  EXPECT_EQ(report.find("Invoice #  \t16\r\n"), std::string::npos) << report;
}

}  // namespace
}  // namespace credora::test
