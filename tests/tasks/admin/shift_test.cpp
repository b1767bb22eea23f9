// The shift dialog driven through its real dialog: starting a shift, and ending one with the
// cash-up figures prepared before the counts are reset.
#include <cstring>
#include <filesystem>

#include "admin_flow.h"
#include "convert/amount.h"
#include "convert/text.h"
#include "resources/messages.h"
#include "resources/shift_template.h"
#include "store/account_file.h"
#include "store/backup_archive.h"
#include "store/branch_file.h"
#include "store/stock_file.h"
#include "store/testing.h"
#include "tasks/shift.h"

namespace credora::test {
namespace {

using namespace resources;
using platform::ScriptContext;

constexpr const char* kEndQuestion =
    "Shift in progress, do you wish to\r\nshift-end and cashup as consultant\r\nM JONES";

// As the main dialog leaves things: both records read from their files.
void LoadRecords() {
  ReadBranch();
  ReadStock();
}

using ShiftFlow = AdminFlow;

TEST_F(ShiftFlow, AFreshInstallAsksForTheBranchFirstAndCloses) {
  runTask(RunShift);
  EXPECT_EQ(messages(), std::vector<std::string>{kSetupBranchFirst});
  EXPECT_EQ(styles(), std::vector<unsigned>{platform::kMbIconError});
  EXPECT_EQ(user.openedDialogs(), (std::vector<int>{999, kShiftDialog}));
  EXPECT_FALSE(exists("BRANCH.dat"));
  EXPECT_FALSE(exists("LOGFLE.dat"));
}

TEST_F(ShiftFlow, StartShiftNeedsTheTickAndAName) {
  storeBranch(SampleBranch());
  storeStock(StockOf(5000));
  LoadRecords();
  const std::string before = bytes("BRANCH.dat");
  user.on(kShiftDialog, [](ScriptContext& c) {
    EXPECT_EQ(c.shown(kLastRepValue), "M JONES");
    EXPECT_EQ(c.shown(kStockOnHandValue), " 5000.00");
    c.type(kRepNameBox, "a smith");
    c.click(kStartShiftButton);  // not ticked
    c.tick(kConsentBox);
    c.type(kRepNameBox, "");
    c.click(kStartShiftButton);  // no name
    EXPECT_FALSE(c.dialog().ended());
    c.escape();
  });
  runTask(RunShift);
  EXPECT_EQ(messages(), (std::vector<std::string>{kIncompleteFields, kIncompleteFields}));
  EXPECT_EQ(bytes("BRANCH.dat"), before);
  EXPECT_FALSE(exists("LOGFLE.dat"));
  // The refused empty name has not wiped the last representative in memory.
  EXPECT_EQ(FieldText(Branch().shiftConsultant), "M JONES");
  EXPECT_EQ(Branch().shiftInProgress, 0);
}

TEST_F(ShiftFlow, StartShiftWritesTheFlagAndTheConsultantAndLogsTheName) {
  storeBranch(SampleBranch());
  storeStock(StockOf(5000));
  LoadRecords();
  const std::string stockBefore = bytes("STOCKF.dat");
  user.on(kShiftDialog, [](ScriptContext& c) {
    c.tick(kConsentBox);
    c.type(kRepNameBox, "a smith");
    c.click(kStartShiftButton);
    EXPECT_TRUE(c.dialog().ended());
  });
  runTask(RunShift);
  EXPECT_TRUE(messages().empty());  // no success message
  const std::string file = bytes("BRANCH.dat");
  ASSERT_EQ(file.size(), 300u);
  EXPECT_EQ(file[222], '\x01');
  EXPECT_EQ(file.substr(202, 8), std::string("A SMITH\0", 8));
  BranchRecord expected = SampleBranch();
  SetFieldText(expected.shiftConsultant, "A SMITH");
  expected.shiftInProgress = 1;
  EXPECT_EQ(std::memcmp(file.data(), &expected, 300), 0);
  EXPECT_EQ(logLines(), std::vector<std::string>{std::string("A SMITH") + kLogStamp});
  EXPECT_EQ(bytes("STOCKF.dat"), stockBefore);  // the stock is not touched
}

TEST_F(ShiftFlow, AStartedShiftSurvivesARestartAndTheNextOpeningEndsIt) {
  storeBranch(SampleBranch());
  storeStock(StockOf(5000));
  LoadRecords();
  user.on(kShiftDialog, [](ScriptContext& c) {
    c.tick(kConsentBox);
    c.type(kRepNameBox, "m jones");
    c.click(kStartShiftButton);
  });
  runTask(RunShift);
  ResetStoreForTests();  // the application ends ...
  LoadRecords();         // ... and starts again
  EXPECT_EQ(Branch().shiftInProgress, 1);
  user.answer(platform::kAnswerOk);
  runTask(RunShift);  // never shown: no script is needed
  EXPECT_EQ(messages(), std::vector<std::string>{kEndQuestion});
  EXPECT_EQ(branchOnFile().shiftInProgress, 0);
  EXPECT_EQ(logLines(), (std::vector<std::string>{std::string("M JONES") + kLogStamp,
                                                  std::string("M JONES") + kLogStamp}));
}

struct EndCase {
  const char* name;
  StockRecord stock;
  CashUpFigures figures;
};

TEST_F(ShiftFlow, ShiftEndPreparesTheFiguresThenResetsTheShift) {
  const EndCase cases[] = {
      {"the worked shift",
       StockOf(700, 1000, 2, 1, 3),
       {" 700.00", " 1000.00", "2", "1", "3", " 300.00"}},
      {"the first shift of a fresh install",
       StockOf(500),
       {" 500.00", " 0", "0", "0", "0", "-500.00"}},
      {"counts at their limit",
       StockOf(0.5L, 0.25L, 255, 255, 255),
       {" 0.50", " 0.25", "255", "255", "255", "-0.25"}},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(path("LOGFLE.dat"));
    storeBranch(ShiftBranch());
    storeStock(c.stock);
    LoadRecords();
    std::optional<CashUpFigures> seen;
    StockRecord stockWhenProduced{};
    SetCashUpDocument([&](platform::Dialog& owner, const CashUpFigures& figures) {
      EXPECT_EQ(owner.templateId(), kShiftDialog);
      seen = figures;
      stockWhenProduced = Stock();
    });
    user.answer(platform::kAnswerOk);
    const std::size_t shown = messages().size();
    runTask(RunShift);

    ASSERT_EQ(messages().size(), shown + 1);
    EXPECT_EQ(messages().back(), kEndQuestion);
    EXPECT_EQ(user.messages().back().style, platform::kMbOkCancel | platform::kMbIconWarning);
    ASSERT_TRUE(seen.has_value());
    const CashUpFigures& f = *seen;
    EXPECT_EQ(std::vector<std::string>({f.endingStock, f.startingStock, f.payments, f.newAccounts,
                                        f.invoices, f.movement}),
              std::vector<std::string>({c.figures.endingStock, c.figures.startingStock,
                                        c.figures.payments, c.figures.newAccounts,
                                        c.figures.invoices, c.figures.movement}));
    // When the report is produced, the opening stock has moved and the counts still stand.
    EXPECT_EQ(LoadAmount(stockWhenProduced.openingStock), LoadAmount(c.stock.unitsOnHand));
    EXPECT_EQ(stockWhenProduced.paymentsThisShift, c.stock.paymentsThisShift);
    EXPECT_EQ(stockWhenProduced.invoicesThisShift, c.stock.invoicesThisShift);

    const StockRecord stock = stockOnFile();
    EXPECT_EQ(LoadAmount(stock.openingStock), LoadAmount(c.stock.unitsOnHand));
    EXPECT_EQ(LoadAmount(stock.unitsOnHand), LoadAmount(c.stock.unitsOnHand));
    EXPECT_EQ(stock.paymentsThisShift, 0);
    EXPECT_EQ(stock.newAccountsThisShift, 0);
    EXPECT_EQ(stock.invoicesThisShift, 0);
    const BranchRecord after = branchOnFile();
    EXPECT_EQ(after.shiftInProgress, 0);
    EXPECT_EQ(FieldText(after.shiftConsultant), "M JONES");  // stays as the last representative
    EXPECT_EQ(logLines(), std::vector<std::string>{std::string("M JONES") + kLogStamp});
  }
}

TEST_F(ShiftFlow, CancelAtTheShiftEndKeepsTheShiftItsCountsAndItsOpeningStock) {
  storeBranch(ShiftBranch());
  storeStock(StockOf(700, 1000, 2, 1, 3));
  LoadRecords();
  const std::string branchBefore = bytes("BRANCH.dat");
  const std::string stockBefore = bytes("STOCKF.dat");
  bool produced = false;
  SetCashUpDocument([&](platform::Dialog&, const CashUpFigures&) { produced = true; });
  user.answer(platform::kAnswerCancel);
  runTask(RunShift);
  EXPECT_EQ(messages(), (std::vector<std::string>{kEndQuestion, kCanceled}));
  EXPECT_EQ(styles().back(), platform::kMbIconError);
  EXPECT_FALSE(produced);
  EXPECT_EQ(bytes("BRANCH.dat"), branchBefore);
  EXPECT_EQ(bytes("STOCKF.dat"), stockBefore);
  EXPECT_EQ(LoadAmount(Stock().openingStock), 1000);
  EXPECT_EQ(Branch().shiftInProgress, 1);
  EXPECT_FALSE(exists("LOGFLE.dat"));
}

TEST_F(ShiftFlow, AShiftEndThatCannotBeWrittenLeavesTheShiftRunning) {
  storeBranch(ShiftBranch());
  storeStock(StockOf(700, 1000, 2, 1, 3));
  LoadRecords();
  const std::string branchBefore = bytes("BRANCH.dat");
  const std::string stockBefore = bytes("STOCKF.dat");
  FileOperationScript faults;
  faults.failWhen(Once(IsWriteOf("STOCKF.dat")), ENOSPC);
  user.answer(platform::kAnswerOk);
  runTask(RunShift);
  EXPECT_EQ(messages(), (std::vector<std::string>{kEndQuestion, kFileFailureMessage}));
  EXPECT_EQ(bytes("BRANCH.dat"), branchBefore);
  EXPECT_EQ(bytes("STOCKF.dat"), stockBefore);
  EXPECT_EQ(Branch().shiftInProgress, 1);
  EXPECT_EQ(LoadAmount(Stock().openingStock), 1000);
  EXPECT_FALSE(exists("LOGFLE.dat"));
  EXPECT_FALSE(exists("JOURNL.dat"));  // taken back whole: nothing is left to recover
}

TEST_F(ShiftFlow, AShiftEndLeavesABackupOfTheEndedShiftAndAFailedBackupDoesNotUndoIt) {
  for (const bool blocked : {false, true}) {
    SCOPED_TRACE(blocked ? "backups folder blocked" : "backups folder free");
    std::filesystem::remove_all(path("backups"));
    std::filesystem::remove(path("LOGFLE.dat"));
    if (blocked) writeBytes("backups", "a file where the folder should be");
    storeBranch(ShiftBranch());
    storeStock(StockOf(700, 1000, 2, 1, 3));
    LoadRecords();
    user.answer(platform::kAnswerOk);
    const std::size_t shown = messages().size();
    runTask(RunShift);

    EXPECT_EQ(branchOnFile().shiftInProgress, 0);
    EXPECT_EQ(logLines(), std::vector<std::string>{std::string("M JONES") + kLogStamp});
    const std::vector<std::string> told = messagesSince(shown);
    if (blocked) {
      ASSERT_EQ(told.size(), 2u);
      EXPECT_TRUE(
          told[1].starts_with("The shift has ended, but its backup could not be written:\r\n"))
          << told[1];
      EXPECT_NE(told[1].find("backups"), std::string::npos) << told[1];
      EXPECT_EQ(styles().back(), platform::kMbIconWarning);
      continue;
    }
    EXPECT_EQ(told, std::vector<std::string>{kEndQuestion});
    // The snapshot holds the files as the shift end left them.
    const BackupContents backup = ReadBackupFile(path("backups/shift-end-20261206-140509.tar"));
    ASSERT_TRUE(backup.ok) << backup.error;
    std::vector<std::string> names;
    for (const DataFileCopy& file : backup.files) {
      names.push_back(file.name);
      EXPECT_EQ(file.bytes, bytes(file.name)) << file.name;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"BRANCH.dat", "STOCKF.dat", "LOGFLE.dat"}));
  }
}

}  // namespace
}  // namespace credora::test
