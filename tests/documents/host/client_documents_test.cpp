// The client dialogs' documents through the document host, driven through the real dialogs:
// a posted loan shows its invoice, a posted payment its receipt and REPORT the account detail
// report, each in the preview owned by the host on top of the dialog, until "Last chance".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/documents.h"
#include "client_flow.h"
#include "documents/host/document_host.h"
#include "platform/printing.h"
#include "preview_watch.h"
#include "resources/account_report_template.h"
#include "resources/find_template.h"
#include "resources/loan_template.h"
#include "resources/payment_template.h"
#include "tasks/account_report_dialog.h"
#include "tasks/loan_dialog.h"
#include "tasks/payment_dialog.h"

namespace credora::host_test {
namespace {

using namespace resources;
using platform::ScriptContext;
using test::Client;
using test::FindBy;
using test::kIdA;
using test::kIdB;
using test::Loan;

class ClientDocumentFlow : public test::ClientFlow {
 protected:
  void SetUp() override {
    ClientFlow::SetUp();
    platform::SetDefaultPrinterSource([] {
      return platform::PrinterId{platform::PrinterId::Kind::Pdf, {}};
    });
    // The documents go to the host as in the application, not to the fixture's list.
    app::InstallDocuments();
  }

  PreviewWatch watch{user};
};

struct Case {
  const char* name;
  void (*task)(platform::Dialog& owner);
  int dialog;
  platform::Script script;
  const char* findAccount;
  int confirmations;  // two-button questions answered OK before the document
  const char* title;  // the title line the document must carry
  std::vector<const char*> alsoShown;
  std::vector<const char*> neverShown;
};

TEST_F(ClientDocumentFlow, EachPostingShowsItsDocumentUntilPrintingIsConfirmed) {
  const Case cases[] = {
      {"a posted loan shows its invoice, numbered from its record",
       RunLoanDialog,
       loan::kDialog,
       [](ScriptContext& c) {
         c.click(loan::kFindButton);
         c.type(loan::kAmountBox, "1000");
         c.type(loan::kRateBox, "30");
         c.pickDate(loan::kCalendar, 2007, 1, 15);
         c.click(loan::kInvoiceButton);
       },
       "12000041",
       1,
       "Loan Invoice #     17\r\n",
       {"12000041", "Consultant M JONES", " 1000.00\t 30.00\t 1300.00\t 433.00/3\r\n",
        "Date .............................. "},
       // The branch's counter has been stepped to 18 by the posting; the invoice is 17.
       {"#     18"}},
      {"a posted payment shows its receipt",
       RunPaymentDialog,
       payment::kDialog,
       [](ScriptContext& c) {
         c.click(payment::kFindButton);
         c.type(payment::kPaymentBox, "433");
         c.click(payment::kReceiptButton);
       },
       "12000042",
       0,
       "Receipt no #    97\r\n",
       {"12000042", " 433.00"},
       {"#    96"}},
      {"REPORT shows the account detail report of the chosen client",
       RunAccountReportDialog,
       account_report::kDialog,
       [](ScriptContext& c) {
         c.click(account_report::kFindButton);
         c.click(account_report::kReportButton);
       },
       "12000042",
       0,
       "Account Detail Report    12000042\r\n",
       {"Surname    \tDLAMINI\r\n", "Invoice #  \t16\r\n"},
       {"12000041"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startWith(test::ShiftBranch(), test::ShiftStock(5000),
              {Client("12000041", kIdA, "MOKOENA", "LERATO", "0119876543"),
               Client("12000042", kIdB, "DLAMINI", "SIPHO", "0115550100", true)});
    writeBytes("TRNSFL.dat", test::Bytes(Loan("12000042", "16", 1300, 433, 3)));
    const std::size_t shownBefore = watch.showings().size();
    const std::size_t messagesBefore = user.messages().size();

    bool closedAfterTheDocument = false;
    watch.expect(2);
    for (int i = 0; i < c.confirmations; ++i) user.answer(platform::kAnswerOk);
    AnswerLastChance(user, 1);
    user.on(c.dialog, [&c, &closedAfterTheDocument](ScriptContext& s) {
      c.script(s);
      closedAfterTheDocument = s.dialog().ended();
    });
    user.on(find::kDialog, FindBy(c.findAccount));
    runTask(c.task);

    EXPECT_TRUE(closedAfterTheDocument);
    ASSERT_EQ(watch.showings().size(), shownBefore + 2);
    const Showing& shown = watch.showings()[shownBefore];
    EXPECT_EQ(watch.showings()[shownBefore + 1].text, shown.text);  // the same text again
    EXPECT_EQ(shown.ownerName, "2300");
    EXPECT_EQ(shown.ownersOwnerName, std::to_string(c.dialog));
    EXPECT_NE(shown.text.find(c.title), std::string::npos) << shown.text;
    for (const char* text : c.alsoShown) {
      EXPECT_NE(shown.text.find(text), std::string::npos) << text;
    }
    for (const char* text : c.neverShown) {
      EXPECT_EQ(shown.text.find(text), std::string::npos) << text;
    }
    // The last two questions were the last-chance question, after each showing.
    const std::vector<std::string> all = messages();
    ASSERT_GE(all.size(), messagesBefore + 2);
    EXPECT_EQ(all[all.size() - 2], kLastChancePrompt);
    EXPECT_EQ(all.back(), kLastChancePrompt);
  }
}

}  // namespace
}  // namespace credora::host_test
