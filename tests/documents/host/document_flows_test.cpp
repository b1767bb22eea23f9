// The tasks that produce a document through the host, driven through the real dialogs: the
// shift end shows its cash-up report before the counts are reset, and the administrator's
// cash-flow button shows the statement only behind the admin gate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "admin_flow.h"
#include "app/documents.h"
#include "app/main_dialog.h"
#include "convert/amount.h"
#include "convert/text.h"
#include "documents/host/document_host.h"
#include "platform/printing.h"
#include "preview_watch.h"
#include "resources/main_dialog_template.h"
#include "resources/shift_template.h"
#include "store/branch_file.h"
#include "store/stock_file.h"
#include "tasks/client_documents.h"
#include "tasks/shift.h"
#include "tests/support/progress_watch.h"
#include "tests/support/sample_records.h"

namespace credora::host_test {
namespace {

using platform::ScriptContext;
using test::AdminFlow;
using test::Bytes;
using test::SampleBranch;
using test::ShiftBranch;
using test::StockOf;

// Compared exactly against the recorded message texts, including the CR-LF line breaks.
constexpr const char* kEndQuestion =
    "Shift in progress, do you wish to\r\nshift-end and cashup as consultant\r\nM JONES";
constexpr const char* kAuthFailed =
    "Could not Authenticate - Please Retry\r\nEnter valid Password in Box supplied ";

class DocumentFlow : public AdminFlow {
 protected:
  void SetUp() override {
    AdminFlow::SetUp();
    // A PDF printer is the default so the preview can open instead of failing for want of a
    // printer.
    platform::SetDefaultPrinterSource([] {
      return platform::PrinterId{platform::PrinterId::Kind::Pdf, {}};
    });
    // Routes the tasks' documents to the document host as the application does.
    app::InstallDocuments();
  }
  void TearDown() override {
    // Clears the client document host before the base teardown runs.
    SetClientDocumentHost({});
    AdminFlow::TearDown();  // also uninstalls the cash-up document
  }

  PreviewWatch watch{user};
};

TEST_F(DocumentFlow, TheShiftEndShowsTheCashUpReportThenResetsTheCounts) {
  storeBranch(ShiftBranch());
  // From the expectations below: ending stock 700, opening stock 1000, then 2 payments, 1 new
  // account and 3 invoices this shift.
  storeStock(StockOf(700, 1000, 2, 1, 3));
  // Loads the stored branch and stock into memory, which the shift task works from.
  ReadBranch();
  ReadStock();

  // While the report is on screen the counts are still on file and the opening stock has
  // only moved in memory.
  watch.expect(2, [this](const Showing&) {
    const StockRecord onFile = stockOnFile();
    EXPECT_EQ(onFile.paymentsThisShift, 2);
    EXPECT_EQ(onFile.newAccountsThisShift, 1);
    EXPECT_EQ(onFile.invoicesThisShift, 3);
    EXPECT_EQ(LoadAmount(onFile.openingStock), 1000);
    EXPECT_EQ(LoadAmount(Stock().openingStock), 700);
    EXPECT_EQ(branchOnFile().shiftInProgress, 1);
  });
  // OK answers the shift-end question; then one No and one Yes to the last-chance question give
  // two showings.
  user.answer(platform::kAnswerOk);
  AnswerLastChance(user, 1);
  runTask(RunShift);

  ASSERT_EQ(watch.showings().size(), 2u);
  const std::string& report = watch.showings()[0].text;
  EXPECT_EQ(watch.showings()[1].text, report);
  EXPECT_EQ(watch.showings()[0].ownersOwnerName, std::to_string(resources::kShiftDialog));
  // The stock movement line is the opening stock minus the ending stock: 1000.00 - 700.00 =
  // 300.00.
  const char* expectedLines[] = {
      "CASH-UP REPORT",
      "CREDORA CASH LOANS",
      "\t\t20261206    14:05:09\r\n",
      "M JONES\r\n",
      "Ending Stock Value\t:  700.00\r\n",
      "Starting Stock Value\t:  1000.00\r\n",
      "Number of Payments/Shift\t: 2\r\n",
      "Number of New Accnts/Shift\t: 1\r\n",
      "Number of Invoices/Shift\t: 3\r\n",
      "Stock Movement\t:  300.00\r\n",
  };
  // Searches in order from the last match, so the lines must appear in this sequence. When a line
  // is missing, `from` stays put and the remaining lines are still checked.
  std::size_t from = 0;
  for (const char* line : expectedLines) {
    const std::size_t at = report.find(line, from);
    EXPECT_NE(at, std::string::npos) << "missing or out of order: " << line;
    if (at != std::string::npos) from = at;
  }
  // The end question comes first, then one last-chance question after each showing.
  EXPECT_EQ(messages(),
            (std::vector<std::string>{kEndQuestion, kLastChancePrompt, kLastChancePrompt}));

  // After the user confirmed the printing, the shift ended as before.
  const StockRecord stock = stockOnFile();
  // After the reset the ending stock of 700 has become the opening stock on file.
  EXPECT_EQ(LoadAmount(stock.openingStock), 700);
  EXPECT_EQ(stock.paymentsThisShift, 0);
  EXPECT_EQ(stock.newAccountsThisShift, 0);
  EXPECT_EQ(stock.invoicesThisShift, 0);
  EXPECT_EQ(branchOnFile().shiftInProgress, 0);
  // The cash-up adds one log line: the consultant's name followed by the fixed stamp.
  EXPECT_EQ(logLines(), std::vector<std::string>{std::string("M JONES") + kLogStamp});
}

TEST_F(DocumentFlow, ACanceledShiftEndShowsNoReport) {
  storeBranch(ShiftBranch());
  storeStock(StockOf(700, 1000, 2, 1, 3));
  ReadBranch();
  ReadStock();
  // Cancelling the end question reports "Canceled !" and never opens the host, so nothing is
  // shown.
  user.answer(platform::kAnswerCancel);
  runTask(RunShift);
  EXPECT_TRUE(watch.showings().empty());
  EXPECT_EQ(messages(), (std::vector<std::string>{kEndQuestion, "Canceled !"}));
  EXPECT_EQ(user.openedDialogs(), (std::vector<int>{999, resources::kShiftDialog}));
}

TEST_F(DocumentFlow, TheCashFlowButtonShowsTheStatementOnlyBehindTheGate) {
  storeBranch(SampleBranch());
  // Today is 6 December 2026: one loan due today, one due tomorrow, one settled.
  writeBytes("TRNSFL.dat", Bytes(std::vector<LoanRecord>{
                               test::MakeLoan({"12000041", "17", "20261106", "20270228", "06122026",
                                               "", 3, 1000, 30, 1300, 433, 100}),
                               test::MakeLoan({"12000042", "18", "20261107", "20270228", "07122026",
                                               "", 3, 500, 30, 650, 217, 50}),
                               test::MakeLoan({"12000043", "16", "20260906", "20261128", "28112026",
                                               "96", 0, 800, 25, 0, 0, 66.67L}),
                           }));
  watch.expect(1);
  // One showing confirmed at once with Yes.
  AnswerLastChance(user, 0);
  user.on(resources::kMainDialog, [](ScriptContext& c) {
    // Without a password the gate refuses the first click with kAuthFailed and opens no host,
    // which is why only one showing is expected.
    c.click(resources::kCashFlowButton);  // no password yet: refused
    c.type(resources::kPasswordBox, "8462");
    c.click(resources::kCashFlowButton);
    c.closeBox();
  });
  app::RunMainDialog();

  EXPECT_EQ(messages(), (std::vector<std::string>{kAuthFailed, kLastChancePrompt}));
  // 2300 is the host dialog; it opens only for the second, authorised click.
  EXPECT_EQ(user.openedDialogs(), (std::vector<int>{resources::kMainDialog, 2300}));
  ASSERT_EQ(watch.showings().size(), 1u);
  const Showing& shown = watch.showings()[0];
  EXPECT_EQ(shown.ownersOwnerName, std::to_string(resources::kMainDialog));
  // The statement resets the tab stops, so the preview shows none of the host's own stops.
  EXPECT_TRUE(shown.tabStops.empty());  // the statement's wide columns on the default stops
  const std::string& text = shown.text;
  EXPECT_NE(text.find("Cash Flow Statement / Due Check Sheet"), std::string::npos);
  EXPECT_NE(text.find("\t\t20261206    14:05:09\r\n"), std::string::npos);
  EXPECT_NE(text.find("12000041\t17\t 1300.00\t 433.00\t06122026\r\n"), std::string::npos);
  EXPECT_EQ(text.find("12000042\t"), std::string::npos);  // due tomorrow: counted, not listed
  EXPECT_EQ(text.find("12000043\t"), std::string::npos);
  EXPECT_NE(text.find("Number of Due Accounts\t: \t1\r\n"), std::string::npos);
  EXPECT_NE(text.find("Number of Active Accounts\t: \t2\r\n"), std::string::npos);
}

// Cancel while the statement is read: no preview, no question, and the data files as they were.
TEST_F(DocumentFlow, ACancelledStatementShowsNothingAndChangesNothing) {
  storeBranch(SampleBranch());
  std::vector<LoanRecord> loans;
  // Three thousand loans make the statement build report progress. The watch presses Cancel as
  // soon as the progress dialog shows, with a delay setting of 0.
  for (int i = 0; i < 3000; ++i) {
    loans.push_back(test::MakeLoan({std::to_string(12000100 + i), std::to_string(i), "20261106",
                                    "20270228", "06122026", "", 3, 1000, 30, 1300, 433, 100}));
  }
  writeBytes("TRNSFL.dat", Bytes(loans));
  // Snapshots every data file's bytes, with "(none)" for absent files, so the check afterwards
  // also catches a file being created.
  const char* files[] = {"BRANCH.dat", "STOCKF.dat", "LOGFLE.dat", "ACCFLE.dat", "TRNSFL.dat"};
  std::vector<std::string> before;
  for (const char* file : files) before.push_back(exists(file) ? bytes(file) : "(none)");

  test::ProgressWatch progress(test::PressCancel::OnShow, 0);
  user.on(resources::kMainDialog, [](ScriptContext& c) {
    c.type(resources::kPasswordBox, "8462");
    c.click(resources::kCashFlowButton);
    c.closeBox();
  });
  app::RunMainDialog();

  // The progress dialog appeared once, and the cancel left no preview, no message and
  // byte-identical files.
  EXPECT_EQ(progress.shown, 1);
  EXPECT_TRUE(watch.showings().empty());
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(user.openedDialogs(), (std::vector<int>{resources::kMainDialog, 2300}));
  for (std::size_t i = 0; i < std::size(files); ++i) {
    EXPECT_EQ(exists(files[i]) ? bytes(files[i]) : "(none)", before[i]) << files[i];
  }
}

}  // namespace
}  // namespace credora::host_test
