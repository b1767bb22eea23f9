// Page set-up: the layout the dialog opens with, what an accepted layout leaves in the printer
// set-up, and the dialog driven through the preview.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>

#include "platform/scripted_user.h"
#include "preview/page_setup.h"
#include "preview/preview_commands.h"
#include "tests/preview/document_fixture.h"
#include "tests/preview/frame_fixture.h"

namespace credora::preview {
namespace {

// Letter paper in thousandths of an inch with the given margins and unprintable minimum, on the
// PDF printer.
PrinterSetup LetterSetup(Margins margins, Margins minimum) {
  PrinterSetup setup;
  setup.printer = {platform::PrinterId::Kind::Pdf, {}};
  setup.paperWidth = 8500;
  setup.paperHeight = 11000;
  setup.margins = margins;
  setup.minimum = minimum;
  return setup;
}

TEST(PageSetupLayout, OpensWithThePaperTheMarginsAndTheMinimumInInches) {
  // Each value is thousandths divided by 1000: kDefaultMargins opens as 1, 0.75, 1 and 0.75
  // inches, and a 300 minimum opens as 0.3.
  const QPageLayout layout = PageSetupLayout(LetterSetup(kDefaultMargins, {250, 200, 250, 300}));
  EXPECT_EQ(layout.units(), QPageLayout::Inch);
  EXPECT_EQ(layout.pageSize().id(), QPageSize::Letter);
  EXPECT_EQ(layout.orientation(), QPageLayout::Portrait);
  EXPECT_EQ(layout.margins(), QMarginsF(1.0, 0.75, 1.0, 0.75));
  EXPECT_EQ(layout.minimumMargins(), QMarginsF(0.25, 0.2, 0.25, 0.3));

  // Paper wider than high is the upright sheet turned.
  PrinterSetup turned = LetterSetup({500, 500, 500, 500}, {});
  // Swapped sides, 11000 by 8500, are still recognised as Letter turned to landscape, not as a
  // paper size of their own.
  std::swap(turned.paperWidth, turned.paperHeight);
  const QPageLayout landscape = PageSetupLayout(turned);
  EXPECT_EQ(landscape.pageSize().id(), QPageSize::Letter);
  EXPECT_EQ(landscape.orientation(), QPageLayout::Landscape);
  EXPECT_EQ(landscape.fullRect(QPageLayout::Inch).size(), QSizeF(11, 8.5));
}

TEST(TakePageLayout, PaperAndMarginsInThousandthsOfAnInchNeverBelowTheMinimum) {
  struct Case {
    const char* what;
    QPageLayout layout;
    int paperWidth, paperHeight;
    Margins margins;
  };
  const Margins minimum{250, 200, 250, 300};
  const QPageSize letter(QPageSize::Letter);
  const QPageSize a4(QPageSize::A4);
  // Whatever unit the layout uses, paper and margins come back in rounded thousandths of an inch.
  // A4's 210 by 297 mm gives 8268 by 11693, 10 mm is 0.3937 in and so 394, and 72 points gives
  // 1000. Each margin below its minimum is raised to it side by side, so 0.24 and 0.29 inch come
  // back as 250 and 300.
  const Case cases[] = {
      {"inches",
       QPageLayout(letter, QPageLayout::Portrait, {1.5, 0.75, 1.25, 2}, QPageLayout::Inch),
       8500,
       11000,
       {1500, 750, 1250, 2000}},
      {"thousandths kept",
       QPageLayout(letter, QPageLayout::Portrait, {1.234, 0.987, 1, 1}, QPageLayout::Inch),
       8500,
       11000,
       {1234, 987, 1000, 1000}},
      {"millimetres, A4 as defined",
       QPageLayout(a4, QPageLayout::Portrait, {25.4, 19.05, 10, 50.8}, QPageLayout::Millimeter),
       8268,
       11693,
       {1000, 750, 394, 2000}},
      {"points",
       QPageLayout(letter, QPageLayout::Portrait, {72, 54, 36, 144}, QPageLayout::Point),
       8500,
       11000,
       {1000, 750, 500, 2000}},
      {"landscape turns the paper",
       QPageLayout(letter, QPageLayout::Landscape, {1, 1, 1, 1}, QPageLayout::Inch),
       11000,
       8500,
       {1000, 1000, 1000, 1000}},
      {"below the minimum",
       QPageLayout(letter, QPageLayout::Portrait, {0, 0.1, 0.3, 0}, QPageLayout::Inch),
       8500,
       11000,
       {250, 200, 300, 300}},
      {"a minimum rounded down by the boxes",
       QPageLayout(letter, QPageLayout::Portrait, {0.24, 0.2, 0.25, 0.29}, QPageLayout::Inch),
       8500,
       11000,
       {250, 200, 250, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from the default margins, so only the layout decides what is taken.
    PrinterSetup setup = LetterSetup(kDefaultMargins, minimum);
    TakePageLayout(setup, c.layout);
    EXPECT_EQ(setup.paperWidth, c.paperWidth);
    EXPECT_EQ(setup.paperHeight, c.paperHeight);
    EXPECT_EQ(setup.margins, c.margins);
    EXPECT_EQ(setup.minimum, minimum);  // the printer's own borders never change here
  }
}

// Acts in the page set-up dialog as a user does, inside the dialog's own modal loop: the
// dialog hands the user's choice to the printer only when that loop ends with OK.
platform::WindowScript UsePageSetup(std::function<void(QDialog&)> act) {
  return [act = std::move(act)](QDialog& window) {
    auto& dialog = dynamic_cast<QPageSetupDialog&>(window);
    // The zero-delay timer fires only once exec() has started the dialog's modal loop, so the
    // acting runs inside that loop. act is captured by reference to the closure's own copy, and
    // that copy is still alive while exec() blocks.
    QTimer::singleShot(0, &dialog, [&dialog, &act] { act(dialog); });
    dialog.exec();
  };
}

QDoubleSpinBox* Box(QDialog& dialog, const char* name) {
  // This is a non-fatal expectation because gtest's ASSERT macros work only in functions returning
  // void.
  auto* box = dialog.findChild<QDoubleSpinBox*>(QString::fromLatin1(name));
  EXPECT_NE(box, nullptr) << name;
  return box;
}

void Press(QDialog& dialog, QDialogButtonBox::StandardButton which) {
  auto* buttons = dialog.findChild<QDialogButtonBox*>();
  // Clicking a standard button ends the dialog's modal loop, with OK as accepted and Cancel as
  // rejected.
  ASSERT_NE(buttons, nullptr);
  buttons->button(which)->click();
}

class PageSetupTest : public fixture::FrameTest {
 protected:
  // Five pages, one shown at a time at 100%, the third of them shown.
  void SetUp() override {
    FrameTest::SetUp();
    fixture::WriteRows(text_, 270);
    frame_ = open(text_);
    show(*frame_, QSize(1100, 1300), kZoom100);
    frame_->command(kNextPage);
    frame_->command(kNextPage);
    ASSERT_EQ(State().pagination.pageCount, 5);
    ASSERT_EQ(State().firstShownPage, 3);
  }

  platform::RichText text_;
  std::unique_ptr<PreviewFrame> frame_;
};

TEST_F(PageSetupTest, OpensWithTheStoredMarginsAndCancelChangesNothing) {
  // The minimum is set straight in the state and the metrics recomputed, so the dialog opens with
  // its boxes floored at these values.
  State().printer.minimum = {250, 200, 250, 300};
  State().metrics = ComputePageMetrics(State().printer);
  // A copy is kept so that the state can be compared field by field after the dialog closes.
  const PreviewState before = State();
  platform::ScriptedUser& user = scriptedUser();
  std::vector<double> shown;
  std::vector<double> least;
  // The script is keyed to the page set-up window and runs when the command opens it.
  // pendingScripts() at 0 afterwards shows it was used.
  user.onWindow(
      kPageSetupWindowKey, UsePageSetup([&](QDialog& dialog) {
        EXPECT_EQ(dialog.parentWidget(), frame_.get());
        for (const char* name : {"leftMargin", "topMargin", "rightMargin", "bottomMargin"}) {
          shown.push_back(Box(dialog, name)->value());
          least.push_back(Box(dialog, name)->minimum());
        }
        // A box is changed before Cancel to check that a rejected dialog hands nothing back.
        Box(dialog, "topMargin")->setValue(3.0);
        Press(dialog, QDialogButtonBox::Cancel);
      }));
  frame_->command(kPageSetup);
  // The boxes show inches and are floored at the minimum, so 200 thousandths becomes 0.2.
  EXPECT_EQ(shown, (std::vector<double>{1.0, 0.75, 1.0, 0.75}));
  EXPECT_EQ(least, (std::vector<double>{0.25, 0.2, 0.25, 0.3}));
  const PreviewState& after = State();
  EXPECT_EQ(after.printer.margins, before.printer.margins);
  EXPECT_EQ(after.metrics, before.metrics);
  // Unchanged page starts mean no repagination took place.
  EXPECT_EQ(after.pagination.pageStarts, before.pagination.pageStarts);
  EXPECT_EQ(after.firstShownPage, 3);
  EXPECT_EQ(after.zoomPercent, 100);
  EXPECT_EQ(partText(*frame_, 0), " Page 3/5");
  EXPECT_EQ(user.pendingScripts(), 0);
}

TEST_F(PageSetupTest, AcceptedMarginsRepaginateAndKeepTheFirstShownPage) {
  platform::ScriptedUser& user = scriptedUser();
  user.onWindow(kPageSetupWindowKey, UsePageSetup([](QDialog& dialog) {
                  // 2 and 2.5 inches give 2000 and 2500 thousandths, hence 2880 and 3600 twips for
                  // mT and mB.
                  Box(dialog, "topMargin")->setValue(2.0);
                  Box(dialog, "bottomMargin")->setValue(2.5);
                  Press(dialog, QDialogButtonBox::Ok);
                }));
  frame_->command(kPageSetup);
  const PreviewState& state = State();
  EXPECT_EQ(state.printer.margins, (Margins{1000, 2000, 1000, 2500}));
  EXPECT_EQ(state.metrics.mT, 2880);
  EXPECT_EQ(state.metrics.mB, 3600);
  // A shorter text block holds fewer rows: more pages, the same one shown first.
  const int count = state.pagination.pageCount;
  EXPECT_GT(count, 5);
  // The stored page starts equal a fresh Paginate with the new metrics and page numbers on.
  EXPECT_EQ(state.pagination.pageStarts,
            Paginate(text_, state.metrics, false, true, state.screenDpi).pageStarts);
  EXPECT_EQ(state.firstShownPage, 3);
  EXPECT_EQ(state.zoomPercent, 100);
  EXPECT_EQ(partText(*frame_, 0), " Page 3/" + std::to_string(count));
  EXPECT_TRUE(frame_->toolbarAction(kNextPage)->isEnabled());
}

TEST_F(PageSetupTest, FewerPagesPullTheShownPageBackOntoTheLast) {
  // From the fifth and last page, quarter-inch margins fit more rows on each page. The count drops
  // below five, and the shown page is pulled back onto the new last one.
  frame_->command(kLastPage);
  platform::ScriptedUser& user = scriptedUser();
  user.onWindow(
      kPageSetupWindowKey, UsePageSetup([](QDialog& dialog) {
        for (const char* name : {"leftMargin", "topMargin", "rightMargin", "bottomMargin"}) {
          Box(dialog, name)->setValue(0.25);
        }
        Press(dialog, QDialogButtonBox::Ok);
      }));
  frame_->command(kPageSetup);
  const int count = State().pagination.pageCount;
  EXPECT_LT(count, 5);
  EXPECT_EQ(State().firstShownPage, count);
  EXPECT_EQ(partText(*frame_, 0), " Page " + std::to_string(count) + "/" + std::to_string(count));
  EXPECT_FALSE(frame_->toolbarAction(kNextPage)->isEnabled());
}

TEST_F(PageSetupTest, MarginsBelowTheMinimumAreRefusedAlsoAfterAnotherPaper) {
  // The minimum is set without recomputing the metrics; the dialog takes its floors from the
  // printer set-up.
  State().printer.minimum = {500, 400, 500, 400};
  platform::ScriptedUser& user = scriptedUser();
  // Typing below the minimum: the boxes go no lower.
  user.onWindow(kPageSetupWindowKey, UsePageSetup([](QDialog& dialog) {
                  // The boxes clamp 0.1 and 0.0 up to 0.5 and 0.4, while right and bottom keep 1
                  // and 0.75 inches.
                  Box(dialog, "leftMargin")->setValue(0.1);
                  Box(dialog, "topMargin")->setValue(0.0);
                  Press(dialog, QDialogButtonBox::Ok);
                }));
  // Another paper makes the dialog forget the minimum; what it accepts is raised to it.
  user.onWindow(
      kPageSetupWindowKey, UsePageSetup([](QDialog& dialog) {
        auto* paper = dialog.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
        ASSERT_NE(paper, nullptr);
        // The paper box's items carry a QPageSize as data, so findData locates A4 by value.
        paper->setCurrentIndex(paper->findData(QVariant::fromValue(QPageSize(QPageSize::A4))));
        // Under A4 the boxes take 0.1 and 0.0, and TakePageLayout raises them to 500 and 400.
        Box(dialog, "rightMargin")->setValue(0.1);
        Box(dialog, "bottomMargin")->setValue(0.0);
        Press(dialog, QDialogButtonBox::Ok);
      }));
  // Each command opens the dialog once and uses the next script in the order they were registered.
  frame_->command(kPageSetup);
  EXPECT_EQ(State().printer.margins, (Margins{500, 400, 1000, 750}));
  frame_->command(kPageSetup);
  const PreviewState& state = State();
  EXPECT_EQ(state.printer.paperWidth, 8268);  // A4
  EXPECT_EQ(state.printer.paperHeight, 11693);
  EXPECT_EQ(state.printer.margins.right, 500);
  EXPECT_EQ(state.printer.margins.bottom, 400);
  EXPECT_EQ(state.printer.minimum, (Margins{500, 400, 500, 400}));
  // 8268 * 1440 / 1000 is 11905.92, which rounds to 11906 twips. The 500 minimum gives an nL of
  // 720.
  EXPECT_EQ(state.metrics.W, 11906);
  EXPECT_EQ(state.metrics.nL, 720);
  EXPECT_EQ(user.pendingScripts(), 0);
}

TEST_F(PageSetupTest, LandscapePaperLiesOnItsLongSideInThePreviewAndOnThePrinter) {
  platform::ScriptedUser& user = scriptedUser();
  user.onWindow(kPageSetupWindowKey, UsePageSetup([](QDialog& dialog) {
                  auto* landscape = dialog.findChild<QRadioButton*>(QStringLiteral("landscape"));
                  ASSERT_NE(landscape, nullptr);
                  landscape->click();
                  Press(dialog, QDialogButtonBox::Ok);
                }));
  frame_->command(kPageSetup);
  const PreviewState& state = State();
  // Landscape swaps the stored sides, so W is 11000 * 1.44 = 15840 twips.
  EXPECT_EQ(state.printer.paperWidth, 11000);
  EXPECT_EQ(state.printer.paperHeight, 8500);
  EXPECT_EQ(state.metrics.W, 15840);
  EXPECT_EQ(state.metrics.H, 12240);
  // The printer the next print goes to has the paper as the preview shows it.
  auto printer = CreatePrinterDC(state.printer);
  ASSERT_NE(printer, nullptr);
  const platform::DeviceCaps caps = platform::CapsOf(*printer);
  EXPECT_EQ(caps.physicalWidth, 11 * caps.dpiX);
  // 8.5 inches is written as 8 * dpi + dpi / 2 to stay in integers.
  EXPECT_EQ(caps.physicalHeight, 8 * caps.dpiY + caps.dpiY / 2);
  // A second showing of the dialog opens on the turned paper.
  user.onWindow(kPageSetupWindowKey, UsePageSetup([](QDialog& dialog) {
                  auto* landscape = dialog.findChild<QRadioButton*>(QStringLiteral("landscape"));
                  // The dialog reopens from the stored set-up, so the landscape button starts
                  // checked.
                  EXPECT_TRUE(landscape->isChecked());
                  Press(dialog, QDialogButtonBox::Ok);
                }));
  frame_->command(kPageSetup);
  // Accepting without changes keeps the paper turned.
  EXPECT_EQ(State().printer.paperWidth, 11000);
}

}  // namespace
}  // namespace credora::preview
