// Stock control driven through its real dialog: bookings in and out, the question and the log
// with the units as typed, and every refusal leaving the file as it was.
#include <filesystem>

#include "admin_flow.h"
#include "convert/amount.h"
#include "resources/messages.h"
#include "resources/stock_control_template.h"
#include "store/account_file.h"
#include "store/stock_file.h"
#include "store/testing.h"
#include "tasks/stock_control.h"

namespace credora::test {
namespace {

using namespace resources;
using platform::ScriptContext;

// Short aliases for the two booking buttons, so that each row of the case table below stays
// compact.
constexpr int kIn = kBookInButton;
constexpr int kOut = kBookOutButton;

// A single booking scenario: the starting stock, what is typed and clicked, the queued answer, and
// what the stock file and the log must hold afterwards. When after is set, the dialog is expected
// to end with the file rewritten. Without it, the file must keep its bytes.
struct BookingCase {
  const char* name;
  std::optional<long double> stock;  // none: no STOCKF.dat
  int button;
  const char* units;
  const char* reason;
  // An answer is queued only when set; rows refused before the question is asked queue nothing.
  std::optional<int> answer;  // the answer to the question, when it is asked
  // The texts shown during this case, in order. They are compared only against messages added
  // since the case began.
  std::vector<std::string> messages;
  std::optional<long double> after;  // units on hand in the file after a booking
  const char* logMessage;            // nullptr: no log line
};

// Gives the confirmation text expected from the dialog. For example, Question("OUT", "100",
// "BANK") gives "Are you sure ? \r\nStock OUT 100 units - BANK". Callers pass units and reason in
// capitals, as the boxes show them.
std::string Question(const char* direction, const char* units, const char* reason) {
  return std::string("Are you sure ? \r\nStock ") + direction + " " + units + " units - " + reason;
}

using StockControlFlow = AdminFlow;

TEST_F(StockControlFlow, BookingsInAndOut) {
  // Worked rows: 100 out of 100 leaves 0. 100.01 out of 100 would go below zero and is refused. A
  // negative IN of -30 lowers 100 to 70, and a negative OUT of -30 raises it to 130. The
  // overflowing sum shows the question, then kIncompleteFields, and leaves the file alone.
  const BookingCase cases[] = {
      {"out everything",
       100,
       kOut,
       "100",
       "bank",
       platform::kAnswerOk,
       {Question("OUT", "100", "BANK"), kUpdateLogged},
       0,
       "Stock OUT 100 units - BANK"},
      {"out a cent too much",
       100,
       kOut,
       "100.01",
       "bank",
       platform::kAnswerOk,
       {Question("OUT", "100.01", "BANK"), kNegativeStock},
       std::nullopt,
       nullptr},
      {"in fifty for float",
       100,
       kIn,
       "50",
       "float",
       platform::kAnswerOk,
       {Question("IN", "50", "FLOAT"), kUpdateLogged},
       150,
       "Stock IN 50 units - FLOAT"},
      // The units box takes capitals, as its template says: the question and the log carry
      // the box's text, never the parsed value.
      {"exponent booked as typed",
       0,
       kIn,
       "1e2",
       "float",
       platform::kAnswerOk,
       {Question("IN", "1E2", "FLOAT"), kUpdateLogged},
       100,
       "Stock IN 1E2 units - FLOAT"},
      {"a trailing blank",
       100,
       kIn,
       "12 ",
       "float",
       std::nullopt,
       {kIncompleteFields},
       std::nullopt,
       nullptr},
      {"no units", 100, kIn, "", "float", std::nullopt, {kIncompleteFields}, std::nullopt, nullptr},
      {"no reason", 100, kOut, "5", "", std::nullopt, {kIncompleteFields}, std::nullopt, nullptr},
      {"cancel",
       100,
       kIn,
       "50",
       "float",
       platform::kAnswerCancel,
       {Question("IN", "50", "FLOAT"), kCanceled},
       std::nullopt,
       nullptr},
      {"fresh install",
       std::nullopt,
       kIn,
       "100",
       "opening float",
       platform::kAnswerOk,
       {Question("IN", "100", "OPENING FLOAT"), kUpdateLogged},
       100,
       "Stock IN 100 units - OPENING FLOAT"},
      {"out of nothing",
       std::nullopt,
       kOut,
       "0.01",
       "x",
       platform::kAnswerOk,
       {Question("OUT", "0.01", "X"), kNegativeStock},
       std::nullopt,
       nullptr},
      {"negative in lowers",
       100,
       kIn,
       "-30",
       "correction",
       platform::kAnswerOk,
       {Question("IN", "-30", "CORRECTION"), kUpdateLogged},
       70,
       "Stock IN -30 units - CORRECTION"},
      {"negative out raises",
       100,
       kOut,
       "-30",
       "correction",
       platform::kAnswerOk,
       {Question("OUT", "-30", "CORRECTION"), kUpdateLogged},
       130,
       "Stock OUT -30 units - CORRECTION"},
      {"commas in the reason",
       10,
       kIn,
       "5",
       "a,b,c",
       platform::kAnswerOk,
       {Question("IN", "5", "A,B,C"), kUpdateLogged},
       15,
       "Stock IN 5 units - A,B,C"},
      {"an overflowing sum",
       9e4931L,
       kIn,
       "9e4931",
       "x",
       platform::kAnswerOk,
       {Question("IN", "9E4931", "X"), kIncompleteFields},
       std::nullopt,
       nullptr},
  };
  // Every case starts from removed files and a store reset, so that no booking from an earlier row
  // can leak into the next.
  for (const BookingCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(path("STOCKF.dat"));
    std::filesystem::remove(path("LOGFLE.dat"));
    ResetStoreForTests();
    // Without a stock value the case models a fresh install, with no STOCKF.dat at all.
    if (c.stock) storeStock(StockOf(*c.stock));
    // Captured before the run, so that a refused case can be checked byte for byte.
    const std::string before = bytes("STOCKF.dat");
    // Messages accumulate across rows in the fixture; only those past this index belong to the
    // current case.
    const std::size_t shown = messages().size();
    if (c.answer) user.answer(*c.answer);
    user.on(kStockControlDialog, [&](ScriptContext& s) {
      s.type(kUnitsBox, c.units);
      s.type(kReasonBox, c.reason);
      s.click(c.button);
      // The dialog ends only on a successful booking. A refusal or a cancel leaves it open, and
      // escape closes it so that runTask can return.
      EXPECT_EQ(s.dialog().ended(), c.after.has_value());
      if (!s.dialog().ended()) s.escape();
    });
    runTask(RunStockControl);

    const std::vector<std::string> all = messages();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(shown), all.end()),
              c.messages);
    if (c.after) {
      // A rewritten stock file is 32 bytes. ASSERT stops the case before units are read from a
      // file of the wrong size.
      ASSERT_EQ(bytes("STOCKF.dat").size(), 32u);
      EXPECT_EQ(LoadAmount(stockOnFile().unitsOnHand), *c.after);
      // Memory must agree with the file after the booking.
      EXPECT_EQ(LoadAmount(Stock().unitsOnHand), *c.after);
    } else {
      // A refusal neither changes the file nor creates or removes it, so an absent file stays
      // absent.
      EXPECT_EQ(bytes("STOCKF.dat"), before);
      EXPECT_EQ(exists("STOCKF.dat"), c.stock.has_value());
    }
    if (c.logMessage) {
      // Exactly one log line is expected: the booking text followed by kLogStamp.
      EXPECT_EQ(logLines(), std::vector<std::string>{c.logMessage + std::string(kLogStamp)});
    } else {
      EXPECT_FALSE(exists("LOGFLE.dat"));
    }
  }
}

// Answers are consumed in queued order. The first OUT click is cancelled and the second confirmed,
// which explains the alternating styles. The 95 left on file, from 100 - 5, shows that only the
// second booking went through.
TEST_F(StockControlFlow, StylesOfTheQuestionAndTheAnswers) {
  storeStock(StockOf(100));
  user.answer(platform::kAnswerCancel);
  user.answer(platform::kAnswerOk);
  user.on(kStockControlDialog, [](ScriptContext& s) {
    s.type(kUnitsBox, "5");
    s.type(kReasonBox, "x");
    s.click(kBookOutButton);
    s.click(kBookOutButton);
  });
  runTask(RunStockControl);
  EXPECT_EQ(styles(), (std::vector<unsigned>{platform::kMbOkCancel, platform::kMbIconError,
                                             platform::kMbOkCancel, platform::kMbIconInformation}));
  EXPECT_EQ(LoadAmount(stockOnFile().unitsOnHand), 95);
}

TEST_F(StockControlFlow, TheUnitsOnHandAreShownFromTheFile) {
  storeStock(StockOf(1234.5));
  // Memory holds 1 while the file holds 1234.5. The label " 1234.50", with its leading blank and
  // two decimals, shows the value is read from the file.
  StoreAmount(Stock().unitsOnHand, 1);  // memory disagrees: the file wins
  user.on(kStockControlDialog, [](ScriptContext& s) {
    EXPECT_EQ(s.shown(kUnitsOnHandValue), " 1234.50");
    s.escape();
  });
  runTask(RunStockControl);
}

// With no stock file the label keeps its template text, and merely opening and escaping creates no
// file.
TEST_F(StockControlFlow, AFreshInstallKeepsTheTemplateText) {
  user.on(kStockControlDialog, [](ScriptContext& s) {
    EXPECT_EQ(s.shown(kUnitsOnHandValue), "<Auto fill>");
    s.escape();
  });
  runTask(RunStockControl);
  EXPECT_FALSE(exists("STOCKF.dat"));
}

TEST_F(StockControlFlow, AFileThatCannotBeWrittenIsToldAndTheStockStays) {
  storeStock(StockOf(100));
  FileOperationScript faults;
  // Only the first write of STOCKF.dat fails with EIO. The booking must then leave memory and file
  // at 100 and write no log.
  faults.failWhen(Once(IsWriteOf("STOCKF.dat")), EIO);
  user.answer(platform::kAnswerOk);
  user.on(kStockControlDialog, [](ScriptContext& s) {
    s.type(kUnitsBox, "5");
    s.type(kReasonBox, "x");
    s.click(kBookInButton);
    EXPECT_FALSE(s.dialog().ended());
    s.escape();
  });
  runTask(RunStockControl);
  EXPECT_EQ(messages().back(), kFileFailureMessage);
  EXPECT_EQ(LoadAmount(Stock().unitsOnHand), 100);
  EXPECT_EQ(LoadAmount(stockOnFile().unitsOnHand), 100);
  EXPECT_FALSE(exists("LOGFLE.dat"));
  EXPECT_FALSE(exists("JOURNL.dat"));  // taken back whole: nothing is left to recover
}

}  // namespace
}  // namespace credora::test
