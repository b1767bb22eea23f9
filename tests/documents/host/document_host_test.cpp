// The document host driven by the scripted user, offscreen: the builder runs once, the preview
// opens again on the same text after each No, every document starts from the host's own
// control state, the host never shows itself, and the control holds exactly what the builder
// wrote.
#include "documents/host/document_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "documents/account_report.h"
#include "documents/cash_flow_statement.h"
#include "documents/cash_up_report.h"
#include "documents/document_progress.h"
#include "documents/document_sink.h"
#include "documents/host/rich_text_sink.h"
#include "documents/loan_invoice.h"
#include "documents/payment_receipt.h"
#include "documents/recording_sink.h"
#include "platform/printing.h"
#include "platform/scripted_user.h"
#include "preview_watch.h"
#include "tests/support/progress_watch.h"
#include "tests/support/sample_records.h"
#include "tests/support/task_scripts.h"

namespace credora::host_test {
namespace {

using test::LoansFrom;
using test::MakeLoan;
using test::WorkedBranch;
using test::WorkedClient;
using test::WorkedLoan;

class DocumentHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetDefaultPrinterSource([] {
      return platform::PrinterId{platform::PrinterId::Kind::Pdf, {}};
    });
  }

  void TearDown() override {
    EXPECT_TRUE(user.problems().empty()) << user.problems().front();
    EXPECT_EQ(user.pendingScripts(), 0);
    EXPECT_EQ(user.pendingAnswers(), 0);
    // The host hands the current document back when it closes.
    EXPECT_EQ(CurrentDocument(), nullptr);
  }

  // Opens the host with `builder` from inside a task dialog, as the task dialogs do.
  void show(const DocumentBuilder& builder) {
    test::RunFromOwner(user, [&builder](platform::Dialog& task) { ShowDocument(task, builder); });
  }

  platform::ScriptedUser user;
  PreviewWatch watch{user};
};

// A small document in all three formats, with the rule every document has.
void SmallDocument() {
  SetFormat(TextFormat::Body);
  AppendText("        ");
  SetFormat(TextFormat::Title);
  AppendText("TITLE    7");
  SetFormat(TextFormat::Body);
  AppendText("\r\n\r\n\r\n");
  SetFormat(TextFormat::Heading);
  AppendText("\t\t\t\t\t\t");
  SetFormat(TextFormat::Body);
  AppendText("\r\nEnd");
}

std::string Recorded(const DocumentBuilder& builder) {
  RecordingSink sink;
  CurrentDocumentScope scope(sink);
  builder();
  return sink.text();
}

TEST_F(DocumentHostTest, NoReopensThePreviewOnTheSameTextWithoutRunningTheBuilderAgain) {
  const std::string expected = Recorded(SmallDocument);
  for (int noes : {0, 1, 4}) {
    SCOPED_TRACE(std::to_string(noes) + " times No");
    int runs = 0;
    const std::size_t shownBefore = watch.showings().size();
    const std::size_t messagesBefore = user.messages().size();
    watch.expect(noes + 1);
    AnswerLastChance(user, noes);
    show([&runs] {
      ++runs;
      SmallDocument();
    });
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(watch.showings().size(), shownBefore + noes + 1);
    for (std::size_t i = shownBefore; i < watch.showings().size(); ++i) {
      EXPECT_EQ(watch.showings()[i].text, expected) << "showing " << i - shownBefore;
      EXPECT_EQ(watch.showings()[i].pages, 1);
    }
    // Preview, question, preview, question, ...: one question after every showing.
    EXPECT_EQ(user.messages().size(), messagesBefore + noes + 1);
  }
  EXPECT_EQ(LastChancePrompts(user), 0 + 1 + 2 + 5);
}

// A long build shows the toolkit's progress dialog after about half a second, painted while
// the work goes on; Cancel stops the build, and the host closes without showing anything or
// asking anything. A short build shows no progress at all.
TEST_F(DocumentHostTest, ALongBuildShowsItsProgressAndCancelShowsNothing) {
  constexpr int kRows = 200;
  int rows = 0;
  {
    test::ProgressWatch progress(test::PressCancel::AfterPaint, 500);
    show([&rows] {
      SetFormat(TextFormat::Body);
      for (rows = 0; rows < kRows; ++rows) {
        AppendText("row\r\n");
        if (!ReportProgress(rows, kRows)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
      }
    });
    EXPECT_EQ(progress.shown, 1);
    EXPECT_GE(progress.firstShownAfter, 450);
    EXPECT_GT(progress.paints, 0);
    EXPECT_EQ(progress.caption, "Print Preview");
    EXPECT_EQ(progress.label, "Document prepare");
    EXPECT_TRUE(progress.modal);
  }
  EXPECT_GT(rows, 0);
  EXPECT_LT(rows, kRows);  // stopped at the Cancel
  EXPECT_TRUE(watch.showings().empty());
  EXPECT_TRUE(user.messages().empty());  // not even the last-chance question
  EXPECT_EQ(user.openedDialogs(), (std::vector<int>{test::kOwnerDialog, 2300}));

  test::ProgressWatch quick(test::PressCancel::Never, 500);
  watch.expect(1);
  AnswerLastChance(user, 0);
  show(SmallDocument);
  EXPECT_EQ(quick.shown, 0);
  EXPECT_EQ(watch.showings().size(), 1u);
}

TEST_F(DocumentHostTest, TheHostIsNeverShownAndIsOwnedByTheCallingDialog) {
  // Watches every window of the process for being shown, not only while the preview is open.
  struct ShowWatch : QObject {
    std::vector<std::string> shown;
    bool eventFilter(QObject* object, QEvent* event) override {
      if (event->type() == QEvent::Show && object->isWidgetType() &&
          static_cast<QWidget*>(object)->isWindow()) {
        shown.push_back(object->objectName().toStdString());
      }
      return false;
    }
  } showWatch;
  qApp->installEventFilter(&showWatch);
  watch.expect(2);
  AnswerLastChance(user, 1);
  show(SmallDocument);
  qApp->removeEventFilter(&showWatch);

  ASSERT_EQ(watch.showings().size(), 2u);
  for (const Showing& showing : watch.showings()) {
    EXPECT_EQ(showing.ownerName, "2300");
    EXPECT_EQ(showing.ownerCaption, "You Should'nt see me");
    EXPECT_FALSE(showing.ownerVisible);
    EXPECT_TRUE(showing.ownerStaysOnTop);
    EXPECT_EQ(showing.ownersOwnerName, std::to_string(test::kOwnerDialog));
  }
  // The preview windows and the task dialog itself were shown; the host never.
  EXPECT_EQ(std::count(showWatch.shown.begin(), showWatch.shown.end(), "2300"), 0);
  EXPECT_EQ(std::count(showWatch.shown.begin(), showWatch.shown.end(), "PreviewFrame"), 2);
  EXPECT_EQ(user.openedDialogs(), (std::vector<int>{test::kOwnerDialog, 2300}));
}

TEST_F(DocumentHostTest, EveryDocumentStartsEmptyWithTheHostStops) {
  struct State {
    std::vector<int> stops;
    int length;
    platform::Selection selection;
    bool modified;
  };
  std::vector<State> seen;
  auto look = [&seen] {
    auto* sink = dynamic_cast<RichTextSink*>(CurrentDocument());
    ASSERT_NE(sink, nullptr);
    const platform::RichText& control = sink->control();
    seen.push_back(
        {control.tabStops(), control.textLength(), control.selection(), control.modified()});
  };
  // The first document replaces the stops by the default ones, as the two wide reports do;
  // the next one must not inherit that.
  const DocumentBuilder documents[] = {
      [&look] {
        look();
        ResetTabStops();
        SmallDocument();
      },
      [&look] {
        look();
        SmallDocument();
      },
      [&look] { look(); },
  };
  watch.expect(3);
  for (const DocumentBuilder& document : documents) {
    AnswerLastChance(user, 0);
    show(document);
  }
  ASSERT_EQ(seen.size(), 3u);
  for (const State& state : seen) {
    EXPECT_EQ(state.stops, (std::vector<int>{170, 230, 290, 350}));
    EXPECT_EQ(state.length, 0);  // not even the template's "RichEdit"
    EXPECT_EQ(state.selection.start, 0);
    EXPECT_EQ(state.selection.end, 0);
    EXPECT_FALSE(state.modified);
  }
  ASSERT_EQ(watch.showings().size(), 3u);
  EXPECT_TRUE(watch.showings()[0].tabStops.empty());  // the default stops
  EXPECT_EQ(watch.showings()[1].tabStops, (std::vector<int>{170, 230, 290, 350}));
  EXPECT_EQ(watch.showings()[1].text, Recorded(SmallDocument));
  // An empty document still shows one (empty) page.
  EXPECT_EQ(watch.showings()[2].text, "");
  EXPECT_EQ(watch.showings()[2].pages, 1);
}

TEST_F(DocumentHostTest, TheControlHoldsWhatEachDocumentBuilderWrites) {
  const BranchRecord branch = WorkedBranch();
  const AccountRecord client = WorkedClient();
  const std::vector<LoanRecord> loans = {
      WorkedLoan(),
      MakeLoan(
          {"1200009", "101", "20061006", "20070115", "28112006", "", 3, 500, 30, 650, 217, 50}),
      MakeLoan(
          {"1200001", "102", "20061106", "20070215", "28122006", "205", 2, 800, 25, 0, 0, 66.67L}),
  };
  const CashUpFigures figures{" 700.00", " 1000.00", "2", "1", "3", " 300.00"};
  struct Case {
    const char* name;
    DocumentBuilder build;
  };
  const Case cases[] = {
      {"loan invoice", [&] { BuildLoanInvoice(branch, client, WorkedLoan(), "10:15:00"); }},
      {"payment receipt",
       [&] { BuildPaymentReceipt(branch, client, loans[0], 433, "20061106", "11:02:03"); }},
      {"cash-up report", [&] { BuildCashUpReport(branch, figures, "20061106", "17:30:00"); }},
      {"account report",
       [&] { BuildAccountReport(branch, client, "20061201", "08:00:00", LoansFrom(loans)); }},
      {"cash flow statement",
       [&] { BuildCashFlowStatement(branch, "20061201", "08:00:00", LoansFrom(loans)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSink recording;
    {
      CurrentDocumentScope scope(recording);
      c.build();
    }
    std::vector<std::pair<std::string, std::string>> expectedRuns;
    for (const FormatRun& run : recording.runs()) {
      expectedRuns.emplace_back(recording.text().substr(run.start, run.length),
                                FormatName(run.format));
    }
    const std::size_t before = watch.showings().size();
    watch.expect(1);
    AnswerLastChance(user, 0);
    show(c.build);
    ASSERT_EQ(watch.showings().size(), before + 1);
    const Showing& shown = watch.showings().back();
    EXPECT_EQ(shown.text, recording.text());
    EXPECT_EQ(NamedRuns(shown.runs), expectedRuns);
    EXPECT_GE(shown.pages, 1);
  }
}

TEST_F(DocumentHostTest, ALongDocumentIsKeptWhole) {
  // Well past the 64K characters an edit control would keep by default.
  constexpr int kLines = 6000;
  const std::string line = "12000041\t100\t 1300.00\t 433.00\t28112006\r\n";
  const DocumentBuilder longDocument = [&line] {
    SetFormat(TextFormat::Body);
    for (int i = 0; i < kLines; ++i) AppendText(line);
    AppendText("last");
  };
  watch.expect(1);
  AnswerLastChance(user, 0);
  show(longDocument);
  ASSERT_EQ(watch.showings().size(), 1u);
  const std::string& text = watch.showings()[0].text;
  EXPECT_EQ(text.size(), line.size() * kLines + 4);
  EXPECT_EQ(text.substr(text.size() - 6), "\r\nlast");
  EXPECT_GT(watch.showings()[0].pages, 50);
}

TEST_F(DocumentHostTest, ADocumentComposedOutsideAHostIsHandedBackItsSlot) {
  // A recording that was current before the host opened is current again after it closed,
  // and the host's document never wrote into it.
  RecordingSink outer;
  SetCurrentDocument(&outer);
  watch.expect(1);
  AnswerLastChance(user, 0);
  show(SmallDocument);
  EXPECT_EQ(CurrentDocument(), &outer);
  EXPECT_EQ(outer.text(), "");
  SetCurrentDocument(nullptr);
}

}  // namespace
}  // namespace credora::host_test
