// The preview window driven offscreen: its toolbar, status bar, menu, accelerators, zoom and
// page navigation, and its showing through the entry.
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <vector>

#include "platform/printing.h"
#include "platform/scripted_user.h"
#include "preview/page_painter.h"
#include "preview/page_view.h"
#include "preview/preview_commands.h"
#include "preview/preview_frame.h"
#include "preview/preview_menu.h"
#include "preview/preview_state.h"
#include "preview/print_preview.h"
#include "preview/status_parts.h"
#include "tests/preview/document_fixture.h"
#include "tests/preview/frame_fixture.h"
#include "tests/support/progress_watch.h"
#include "tests/support/review_directory.h"

namespace credora::preview {
namespace {

using fixture::WriteRows;

class PreviewWindowTest : public fixture::FrameTest {
 protected:
  // Sizes the frame so that a page shows whole at 100% zoom.
  static void showAtFullSize(PreviewFrame& frame) { show(frame, {1100, 1300}, kZoom100); }
};

// sendEvent delivers synchronously, so the target has handled both the press and the release
// before Press returns. Only the press carries text.
void Press(QWidget* target, QKeyCombination key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers(), text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key.key(), key.keyboardModifiers());
  QApplication::sendEvent(target, &release);
}

// Reads the toolbar action's state and, as a side check, expects the menu entry for the same
// command to agree. It returns the toolbar value for the caller to compare.
bool Enabled(const PreviewFrame& frame, int command) {
  const bool tool = frame.toolbarAction(command)->isEnabled();
  EXPECT_EQ(MenuAction(command)->isEnabled(), tool) << "menu and toolbar disagree on " << command;
  return tool;
}

// The 19 actions are 13 commands and 6 separators. Each command action carries its number in
// data(), a tooltip and an icon. Print, Selection Only and Close show their text beside the icon,
// and the rest show the icon only.
TEST_F(PreviewWindowTest, ToolbarHoldsItsNineteenEntriesInOrder) {
  platform::RichText text;
  WriteRows(text, 20);
  auto frame = open(text);
  const QList<QAction*> actions = frame->toolbar()->actions();
  ASSERT_EQ(actions.size(), 19);
  struct Expected {
    int command;  // 0: separator
    const char* tooltip;
    Qt::ToolButtonStyle style;
  };
  const Expected expected[] = {
      {kPrint, "Print", Qt::ToolButtonTextBesideIcon},
      {kPageSetup, "Page Setup", Qt::ToolButtonIconOnly},
      {0, nullptr, {}},
      {kSelectionOnly, "Selection Only", Qt::ToolButtonTextBesideIcon},
      {0, nullptr, {}},
      {kFirstPage, "First Page", Qt::ToolButtonIconOnly},
      {kPreviousPage, "Previous Page", Qt::ToolButtonIconOnly},
      {kGoToPage, "Go to page", Qt::ToolButtonIconOnly},
      {kNextPage, "Next Page", Qt::ToolButtonIconOnly},
      {kLastPage, "Last Page", Qt::ToolButtonIconOnly},
      {0, nullptr, {}},
      {kZoomIn, "Zoom in", Qt::ToolButtonIconOnly},
      {kWholePage, "Whole page", Qt::ToolButtonIconOnly},
      {kZoomOut, "Zoom out", Qt::ToolButtonIconOnly},
      {0, nullptr, {}},
      {kSeveralPages, "Several Pages", Qt::ToolButtonIconOnly},
      {0, nullptr, {}},
      {kClose, "Close", Qt::ToolButtonTextBesideIcon},
      {0, nullptr, {}},
  };
  for (int i = 0; i < 19; ++i) {
    SCOPED_TRACE(i);
    QAction* action = actions[i];
    // A command of 0 marks a separator, and the other fields of that row are not checked.
    if (expected[i].command == 0) {
      EXPECT_TRUE(action->isSeparator());
      continue;
    }
    EXPECT_EQ(action->data().toInt(), expected[i].command);
    EXPECT_EQ(action->toolTip().toStdString(), expected[i].tooltip);
    EXPECT_FALSE(action->icon().isNull());
    // widgetForAction returns the button the toolbar built for the action. A null result would
    // make the style check below meaningless, hence the ASSERT.
    auto* button = qobject_cast<QToolButton*>(frame->toolbar()->widgetForAction(action));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolButtonStyle(), expected[i].style);
  }
  EXPECT_EQ(actions[3]->text().toStdString(), "&Selection Only");
  EXPECT_TRUE(actions[3]->isCheckable());
  // Index 15 is Several Pages. MenuButtonPopup gives it a split button: the face runs the command
  // and the arrow opens a menu.
  auto* severalPages = qobject_cast<QToolButton*>(frame->toolbar()->widgetForAction(actions[15]));
  EXPECT_EQ(severalPages->popupMode(), QToolButton::MenuButtonPopup);
  // Without a selection Selection Only is disabled; printing and page set-up always work.
  EXPECT_FALSE(actions[3]->isEnabled());
  // Indices 0, 1 and 17 are Print, Page Setup and Close.
  EXPECT_TRUE(actions[0]->isEnabled());
  EXPECT_TRUE(actions[1]->isEnabled());
  EXPECT_TRUE(actions[17]->isEnabled());
}

TEST_F(PreviewWindowTest, OpensMaximisedAtWholePageWithThePageViewBetweenTheBars) {
  platform::RichText text;
  WriteRows(text, 200);
  auto frame = open(text);
  EXPECT_EQ(frame->windowTitle().toStdString(), "Print Preview");
  EXPECT_TRUE(frame->windowState() & Qt::WindowMaximized);

  const PreviewState& state = State();
  const int bars = frame->toolbar()->height() + frame->statusParts()->height();
  // The opening zoom is FitZoom over the page metrics at 96 dots per inch, for the frame's size
  // less the height of both bars. It is the whole-page fit, not a preset.
  EXPECT_EQ(state.zoomPercent, FitZoom(state.metrics, 96, 0, 0, frame->size(), bars));
  EXPECT_EQ(partText(*frame, 1), " Zoom: " + std::to_string(state.zoomPercent) + "%");
  // A whole page fits the view's height (the fit is taken on the frame, so the gap after the
  // sheet may reach a few pixels past the view's sunken edge).
  const QSize client = frame->pageView()->clientSize();
  EXPECT_LT(SheetRectsAt(state.grid(), 0, 0).sheet.bottom(), client.height());
  EXPECT_LE(frame->pageView()->verticalScrollBar()->maximum(), 16);
  // A fit zoom is not a preset, so no zoom entry may be checked.
  for (QAction* preset : Menu().zoomGroup->actions()) EXPECT_FALSE(preset->isChecked());

  const QRect view = frame->pageView()->geometry();
  // The view starts on the row after the toolbar, ends on the row before the status parts, and
  // takes the frame's full width.
  EXPECT_EQ(view.top(), frame->toolbar()->geometry().bottom() + 1);
  EXPECT_EQ(view.bottom() + 1, frame->statusParts()->geometry().top());
  EXPECT_EQ(view.width(), frame->width());

  // The view follows a resize of the frame.
  frame->setWindowState(Qt::WindowNoState);
  // The frame leaves the maximised state first, or the resize would have no effect on its size.
  frame->resize(700, 500);
  EXPECT_EQ(frame->pageView()->geometry(),
            QRect(0, frame->toolbar()->height(), 700,
                  500 - frame->toolbar()->height() - frame->statusParts()->height()));
  // The grab is saved as a PNG for inspection.
  frame->grab().save(test::ReviewFile("preview-window.png"));
}

TEST_F(PreviewWindowTest, StatusBarPartsEndAt160And320Pixels) {
  platform::RichText text;
  auto frame = open(text);
  const StatusParts& parts = *frame->statusParts();
  // partRect's right() is inclusive, hence the + 1. Part 0 covers x 0 to 159, part 1 covers 160 to
  // 319, and part 2 covers 320 to the bar's end.
  EXPECT_EQ(parts.partRect(0).left(), 0);
  EXPECT_EQ(parts.partRect(0).right() + 1, 160);
  EXPECT_EQ(parts.partRect(1).left(), 160);
  EXPECT_EQ(parts.partRect(1).right() + 1, 320);
  EXPECT_EQ(parts.partRect(2).left(), 320);
  EXPECT_EQ(parts.partRect(2).right() + 1, parts.width());
  // An empty text still counts as one page, and the third part stays blank.
  EXPECT_EQ(partText(*frame, 0), " Page 1/1");
  EXPECT_EQ(partText(*frame, 2), "");
}

TEST_F(PreviewWindowTest, ContextMenuHoldsItsEntriesAndTheZoomPresets) {
  platform::RichText text;
  WriteRows(text, 20);
  auto frame = open(text);
  const QList<QAction*> entries = Menu().menu->actions();
  // The ten entries are eight actions and two separators. Accelerator names follow a tab in each
  // entry's text.
  ASSERT_EQ(entries.size(), 10);
  const char* texts[] = {"&First Page\tCtrl+Home",
                         "&Previous Page\tPage Up",
                         "&Go to page",
                         "&Next Page\tPage Down",
                         "&Last Page\tCtrl+End",
                         nullptr,
                         "&Zoom",
                         nullptr,
                         "&Selection Only",
                         "Page Number"};
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    if (texts[i] == nullptr) {
      EXPECT_TRUE(entries[i]->isSeparator());
    } else {
      EXPECT_EQ(entries[i]->text().toStdString(), texts[i]);
    }
  }
  // Entry 6 opens the zoom submenu. Page Number starts checked, and Selection Only is disabled
  // without a selection.
  EXPECT_EQ(entries[6]->menu(), Menu().zoom);
  EXPECT_TRUE(entries[9]->isChecked());  // page numbers are on
  EXPECT_FALSE(entries[8]->isEnabled());
  for (int i : {0, 1, 2, 3, 4, 6}) EXPECT_FALSE(entries[i]->icon().isNull()) << i;

  const QList<QAction*> presets = Menu().zoom->actions();
  ASSERT_EQ(presets.size(), 9);
  const char* presetTexts[] = {"10%", "25%", "50%", "75%", "100%", "150%", "200%", "400%", "500%"};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(presets[i]->text().toStdString(), presetTexts[i]);
    // Each preset's data() holds the command of the matching kZoomPresets row, in the same order.
    EXPECT_EQ(presets[i]->data().toInt(), kZoomPresets[i].command);
  }

  // A right click shows the menu; its entries act as the toolbar's buttons do.
  frame->showContextMenu(frame->pageView()->mapToGlobal(QPoint(50, 50)));
  EXPECT_TRUE(Menu().menu->isVisible());
  // Triggering the 50% entry sets the zoom, checks that entry and updates the zoom part of the
  // status bar.
  presets[2]->trigger();
  EXPECT_EQ(State().zoomPercent, 50);
  EXPECT_TRUE(presets[2]->isChecked());
  EXPECT_EQ(partText(*frame, 1), " Zoom: 50%");
  Menu().menu->hide();
}

// Zoom Out is disabled at 10% and Zoom In at 500%, the two ends of the presets. A preset is
// checked exactly when its percent equals the current zoom.
TEST_F(PreviewWindowTest, ZoomPresetsMarkTheirEntryAndBoundTheZoomButtons) {
  platform::RichText text;
  WriteRows(text, 20);
  auto frame = open(text);
  struct Case {
    int command;
    int zoom;
    bool zoomIn, zoomOut;
  };
  const Case cases[] = {
      {kZoom10, 10, true, false},   {kZoom25, 25, true, true},   {kZoom100, 100, true, true},
      {kZoom500, 500, false, true}, {kZoom150, 150, true, true}, {1104, 150, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    frame->command(c.command);
    EXPECT_EQ(State().zoomPercent, c.zoom);
    EXPECT_EQ(frame->toolbarAction(kZoomIn)->isEnabled(), c.zoomIn);
    EXPECT_EQ(frame->toolbarAction(kZoomOut)->isEnabled(), c.zoomOut);
    for (QAction* preset : Menu().zoom->actions()) {
      // Dereferencing PresetOfCommand requires every entry's data to name a preset.
      EXPECT_EQ(preset->isChecked(), PresetOfCommand(preset->data().toInt())->percent == c.zoom);
    }
  }
  // Whole Page gives a fitted zoom, so every preset is unchecked and both zoom buttons come back.
  frame->command(kWholePage);
  for (QAction* preset : Menu().zoom->actions()) EXPECT_FALSE(preset->isChecked());
  EXPECT_TRUE(frame->toolbarAction(kZoomIn)->isEnabled());
  EXPECT_TRUE(frame->toolbarAction(kZoomOut)->isEnabled());
}

// The cases show Zoom In moving to the smallest preset from 25 to 500 above the zoom, and Zoom Out
// moving to the largest from 10 to 400 below it. With no such preset the zoom stays as it is. So 8
// zooms in to 25, not 10, and 620 zooms out to 400, not 500.
TEST_F(PreviewWindowTest, ZoomInAndOutStepToTheNeighbouringPreset) {
  platform::RichText text;
  auto frame = open(text);
  struct Case {
    int from;
    int in, out;
  };
  const Case cases[] = {
      {37, 50, 25},   {8, 25, 8},      {10, 25, 10},    {25, 50, 10},    {59, 75, 50},
      {100, 150, 75}, {450, 500, 400}, {500, 500, 400}, {620, 620, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    // The zoom is reset before each command, so Zoom In and Zoom Out both start from c.from.
    SetZoom(c.from);
    frame->command(kZoomIn);
    EXPECT_EQ(State().zoomPercent, c.in);
    SetZoom(c.from);
    frame->command(kZoomOut);
    EXPECT_EQ(State().zoomPercent, c.out);
  }
}

TEST_F(PreviewWindowTest, NavigatingOnePageAtATime) {
  platform::RichText text;
  // At full size one page shows at a time, so the first and last shown pages stay equal
  // throughout.
  WriteRows(text, 300);  // five pages
  auto frame = open(text);
  showAtFullSize(*frame);
  ASSERT_EQ(State().pagination.pageCount, 5);
  EXPECT_EQ(partText(*frame, 0), " Page 1/5");
  EXPECT_EQ(partText(*frame, 1), " Zoom: 100%");

  struct Step {
    const char* name;
    std::function<void()> act;
    int first;
    bool backEnabled, forwardEnabled;
  };
  // The steps run in order, each from the page the previous one left. Keys go to the view; the
  // other steps use the toolbar and the menu. At either end, Page Up or Page Down leaves the page
  // unchanged, and the back or forward commands turn off.
  QWidget* view = frame->pageView();
  const Step steps[] = {
      {"opened", [] {}, 1, false, true},
      {"Page Down", [&] { Press(view, Qt::Key_PageDown); }, 2, true, true},
      {"Next button", [&] { frame->toolbarAction(kNextPage)->trigger(); }, 3, true, true},
      {"Ctrl+End", [&] { Press(view, Qt::CTRL | Qt::Key_End); }, 5, true, false},
      {"Page Down at the end", [&] { Press(view, Qt::Key_PageDown); }, 5, true, false},
      {"Page Up", [&] { Press(view, Qt::Key_PageUp); }, 4, true, true},
      {"Previous entry", [&] { MenuAction(kPreviousPage)->trigger(); }, 3, true, true},
      {"Ctrl+Home", [&] { Press(view, Qt::CTRL | Qt::Key_Home); }, 1, false, true},
      {"Page Up at the start", [&] { Press(view, Qt::Key_PageUp); }, 1, false, true},
      {"Last entry", [&] { MenuAction(kLastPage)->trigger(); }, 5, true, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    EXPECT_EQ(State().firstShownPage, step.first);
    EXPECT_EQ(State().lastShownPage, step.first);
    EXPECT_EQ(partText(*frame, 0), " Page " + std::to_string(step.first) + "/5");
    EXPECT_EQ(Enabled(*frame, kFirstPage), step.backEnabled);
    EXPECT_EQ(Enabled(*frame, kPreviousPage), step.backEnabled);
    EXPECT_EQ(Enabled(*frame, kNextPage), step.forwardEnabled);
    EXPECT_EQ(Enabled(*frame, kLastPage), step.forwardEnabled);
  }
}

// As the cases show, the pages after the shown span come first, ascending, as many as the span
// holds and clipped at the last page. Then come as many before it, descending and clipped at page
// 1. For pages 5–8 of 10 that gives 9 and 10, then 4, 3, 2 and 1. A single page, or none, prepares
// nothing.
TEST(PagesPreparedAhead, TheScreenfulAfterTheShownPagesThenTheOneBefore) {
  struct Case {
    int first, last, count;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {1, 1, 5, {2}},
      {3, 3, 5, {4, 2}},
      {5, 5, 5, {4}},
      {1, 4, 10, {5, 6, 7, 8}},
      {5, 8, 10, {9, 10, 4, 3, 2, 1}},
      {9, 10, 10, {8, 7}},
      {1, 1, 1, {}},
      {0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.first << "-" << c.last << " of " << c.count);
    EXPECT_EQ(PagesToPrepare(c.first, c.last, c.count), c.expected);
  }
}

// While the window waits, the pages around the shown ones are prepared, and turning to them
// shows them as drawn straight away.
// What the view shows, painted whole in one go from a text of `rows` rows that was never drawn,
// into an image like `shown`.
QImage StraightPaint(PageView& view, int rows, const QImage& shown) {
  // A fresh text of the same rows has never been prepared, so painting it shows what a full paint
  // of the same page looks like.
  platform::RichText fresh;
  WriteRows(fresh, rows);
  QImage image(shown.size(), shown.format());
  QPainter painter(&image);
  // The painting uses the view's client size and scroll position with the shared State, and the
  // palette's Button colour is passed as the last argument.
  PaintPages(painter, image.rect(), view.clientSize(), view.scrollPosition(), fresh, State(),
             view.palette().color(QPalette::Button));
  return image;
}

TEST_F(PreviewWindowTest, PagesAheadArePreparedWhileTheWindowWaits) {
  platform::RichText text;
  WriteRows(text, 300);  // five pages
  auto frame = open(text);
  showAtFullSize(*frame);
  PageView* view = frame->pageView();
  view->viewport()->grab();  // painted: the page after it is planned
  // Painting the view plans the pages ahead. Up to 100 rounds of event processing let the
  // preparation finish before the page is turned.
  EXPECT_TRUE(view->prefetch().busy());
  for (int i = 0; i < 100 && view->prefetch().busy(); ++i) QApplication::processEvents();
  EXPECT_FALSE(view->prefetch().busy());

  // The prepared page shows as the same page of a text that was never prepared.
  Press(view, Qt::Key_PageDown);
  const QImage shown = view->viewport()->grab().toImage();
  EXPECT_EQ(State().firstShownPage, 2);
  // After Page Down the prepared page 2 must match a full paint of an unprepared text pixel for
  // pixel.
  EXPECT_TRUE(shown == StraightPaint(*view, 300, shown));
}

// With a paint budget, pages whose text was never laid out show as sheets first; the view
// paints again by itself until every shown page is whole.
TEST_F(PreviewWindowTest, PagesOverThePaintBudgetFillInOverTheNextFrames) {
  platform::RichText text;
  WriteRows(text, 1400);
  auto frame = open(text);
  frame->command(kZoom25);
  PageView* view = frame->pageView();
  // At 25% at least four pages must be in sight, or a budget of 1 would leave nothing for later
  // frames.
  ASSERT_GE(State().lastShownPage - State().firstShownPage, 3) << "several pages in sight";
  SetPaintBudget(1);
  const QImage first = view->viewport()->grab().toImage();
  QImage last = first;
  // Fifty rounds of events, with a grab after each, give the view's own repaints the chance to
  // finish every shown page.
  for (int i = 0; i < 50; ++i) {
    QApplication::processEvents();
    last = view->viewport()->grab().toImage();
  }
  // The budget goes back to 0 before the reference paint and before later tests.
  SetPaintBudget(0);
  const QImage whole = StraightPaint(*view, 1400, last);
  // The first grab must differ from the finished pages, and the last must match them.
  EXPECT_FALSE(first == whole) << "the first paint left sheets for later";
  EXPECT_TRUE(last == whole);
}

TEST_F(PreviewWindowTest, AcceleratorsActWhileAnotherWindowHasTheKeyboard) {
  platform::RichText text;
  WriteRows(text, 300);
  auto frame = open(text);
  showAtFullSize(*frame);
  // A dialog opened on top of the preview, with a box that takes typing.
  QDialog onTop(frame.get());
  QLineEdit box(&onTop);
  onTop.show();
  Press(&box, Qt::Key_PageDown);
  EXPECT_EQ(State().firstShownPage, 2);
  Press(&box, Qt::CTRL | Qt::Key_End);
  EXPECT_EQ(State().firstShownPage, 5);
  // Other keys still reach the box.
  Press(&box, Qt::Key_A, QStringLiteral("a"));
  EXPECT_EQ(box.text().toStdString(), "a");
}

TEST_F(PreviewWindowTest, TwoPagesThatBothFitDisableNavigationUntilFirstPage) {
  platform::RichText text;
  WriteRows(text, 100);  // two pages
  auto frame = open(text);
  // At 1000 by 700 and 25%, both pages fit at once, so the status shows the span "1-2".
  frame->setWindowState(Qt::WindowNoState);
  frame->resize(1000, 700);
  frame->command(kZoom25);
  ASSERT_EQ(State().pagination.pageCount, 2);
  EXPECT_EQ(partText(*frame, 0), " Page 1-2/2");
  for (int id : {kFirstPage, kPreviousPage, kNextPage, kLastPage, kGoToPage}) {
    EXPECT_FALSE(Enabled(*frame, id)) << id;
  }
  // Ctrl+Home is pressed even though First Page is disabled, and afterwards Next Page and Last
  // Page are enabled.
  Press(frame->pageView(), Qt::CTRL | Qt::Key_Home);
  EXPECT_TRUE(Enabled(*frame, kNextPage));
  EXPECT_TRUE(Enabled(*frame, kLastPage));
  // The shown span stays 1–2, but the back commands turn on and the forward commands turn off.
  frame->command(kNextPage);  // acts as Last Page
  EXPECT_EQ(State().firstShownPage, 1);
  EXPECT_EQ(State().lastShownPage, 2);
  EXPECT_FALSE(Enabled(*frame, kNextPage));
  EXPECT_FALSE(Enabled(*frame, kLastPage));
  EXPECT_TRUE(Enabled(*frame, kFirstPage));
  EXPECT_TRUE(Enabled(*frame, kPreviousPage));
}

// Writes a document of two pages with page numbers that fits on one page without them; false
// when no row count in the searched span does.
bool WriteTwoPagesThatNumbersCost(platform::RichText& text) {
  // The two Paginate calls differ only in their fourth argument. The first row count from 60 to 75
  // that gives one page with it false and two pages with it true is written into text.
  for (int rows = 60; rows <= 75; ++rows) {
    platform::RichText candidate;
    WriteRows(candidate, rows);
    const PageMetrics m = State().metrics;
    if (Paginate(candidate, m, false, false, 96).pageCount == 1 &&
        Paginate(candidate, m, false, true, 96).pageCount == 2) {
      WriteRows(text, rows);
      return true;
    }
  }
  return false;
}

TEST_F(PreviewWindowTest, PageNumberToggleRepaginatesAndKeepsTheFirstShownPage) {
  platform::RichText text;
  ASSERT_TRUE(WriteTwoPagesThatNumbersCost(text));
  auto frame = open(text);
  showAtFullSize(*frame);
  EXPECT_EQ(partText(*frame, 0), " Page 1/2");
  // The menu entry turns page numbers off and the command turns them back on. Both paths
  // repaginate and keep the entry's check mark in step.
  MenuAction(kPageNumber)->trigger();
  EXPECT_FALSE(State().pageNumbers);
  EXPECT_FALSE(MenuAction(kPageNumber)->isChecked());
  EXPECT_EQ(State().pagination.pageCount, 1);
  EXPECT_EQ(partText(*frame, 0), " Page 1/1");
  EXPECT_FALSE(Enabled(*frame, kNextPage));
  frame->command(kPageNumber);
  EXPECT_TRUE(State().pageNumbers);
  EXPECT_TRUE(MenuAction(kPageNumber)->isChecked());
  EXPECT_EQ(State().pagination.pageCount, 2);
}

// A repagination the user cancels leaves the pages, the toggle and its marks as they were.
TEST_F(PreviewWindowTest, ACancelledRepaginationLeavesEverythingAsItWas) {
  platform::RichText text;
  WriteRows(text, 300);
  // Characters 200 to 900 are selected, so Selection Only starts on and can be toggled off.
  text.setSelection(200, 900);
  auto frame = open(text);
  showAtFullSize(*frame);
  frame->command(kNextPage);
  const std::vector<int> pages = State().pagination.pageStarts;
  const std::string status = partText(*frame, 0);
  const int firstShown = State().firstShownPage;

  // PressCancel::OnShow cancels each progress window as it appears. Both toggles show one, which
  // makes 2, and each cancel leaves the flags, both check marks, the page starts, the first shown
  // page and the status as before.
  test::ProgressWatch progress(test::PressCancel::OnShow, 0);
  frame->command(kPageNumber);
  frame->command(kSelectionOnly);
  EXPECT_EQ(progress.shown, 2);
  EXPECT_TRUE(State().pageNumbers);
  EXPECT_TRUE(MenuAction(kPageNumber)->isChecked());
  EXPECT_TRUE(State().selectionOnly);
  EXPECT_TRUE(MenuAction(kSelectionOnly)->isChecked());
  EXPECT_TRUE(frame->toolbarAction(kSelectionOnly)->isChecked());
  EXPECT_EQ(State().pagination.pageStarts, pages);
  EXPECT_EQ(State().firstShownPage, firstShown);
  EXPECT_EQ(partText(*frame, 0), status);
}

TEST_F(PreviewWindowTest, FewerPagesAfterAToggleNeverLeaveAPageBeyondTheLastShown) {
  platform::RichText text;
  ASSERT_TRUE(WriteTwoPagesThatNumbersCost(text));
  auto frame = open(text);
  showAtFullSize(*frame);
  // The last page is 2, and turning numbers off leaves a single page. The view must move back onto
  // it rather than stay past the end.
  frame->command(kLastPage);
  ASSERT_EQ(State().firstShownPage, 2);
  // Page numbers off: the text fits on one page, and the view moves back onto it.
  frame->command(kPageNumber);
  ASSERT_EQ(State().pagination.pageCount, 1);
  EXPECT_EQ(State().firstShownPage, 1);
  EXPECT_EQ(State().lastShownPage, 1);
  EXPECT_EQ(partText(*frame, 0), " Page 1/1");
  // With one page, every navigation command, Go to page included, is off.
  for (int id : {kFirstPage, kPreviousPage, kGoToPage, kNextPage, kLastPage}) {
    EXPECT_FALSE(Enabled(*frame, id)) << id;
  }
}

TEST_F(PreviewWindowTest, ASelectionStartsWithSelectionOnlyOnAndItToggles) {
  platform::RichText text;
  WriteRows(text, 300);
  text.setSelection(200, 900);
  auto frame = open(text);
  showAtFullSize(*frame);
  EXPECT_TRUE(State().selectionOnly);
  EXPECT_TRUE(Enabled(*frame, kSelectionOnly));
  EXPECT_TRUE(MenuAction(kSelectionOnly)->isChecked());
  EXPECT_TRUE(frame->toolbarAction(kSelectionOnly)->isChecked());
  // With Selection Only on, pagination starts at the selection's start, offset 200, and the
  // selection fits one page.
  EXPECT_EQ(State().pagination.pageStarts.front(), 200);
  EXPECT_EQ(partText(*frame, 0), " Page 1/1");

  // Off gives the whole text's five pages, and the menu entry turns it back on.
  frame->toolbarAction(kSelectionOnly)->trigger();
  EXPECT_FALSE(State().selectionOnly);
  EXPECT_FALSE(MenuAction(kSelectionOnly)->isChecked());
  EXPECT_FALSE(frame->toolbarAction(kSelectionOnly)->isChecked());
  EXPECT_EQ(partText(*frame, 0), " Page 1/5");
  MenuAction(kSelectionOnly)->trigger();
  EXPECT_TRUE(State().selectionOnly);
  EXPECT_EQ(partText(*frame, 0), " Page 1/1");
}

TEST_F(PreviewWindowTest, EscapeDoesNotCloseButCtrlWCloseAndTheCloseBoxDo) {
  struct Case {
    const char* name;
    std::function<void(PreviewFrame&)> act;
    bool closes;
  };
  const Case cases[] = {
      {"Escape", [](PreviewFrame& f) { Press(f.pageView(), Qt::Key_Escape); }, false},
      {"Escape at the frame", [](PreviewFrame& f) { Press(&f, Qt::Key_Escape); }, false},
      {"Ctrl+W", [](PreviewFrame& f) { Press(f.pageView(), Qt::CTRL | Qt::Key_W); }, true},
      {"Close button", [](PreviewFrame& f) { f.toolbarAction(kClose)->trigger(); }, true},
      {"close box", [](PreviewFrame& f) { f.close(); }, true},
  };
  // Each case gets a fresh frame. The finished signal records the close, and a closed frame must
  // be hidden with result 0. Escape, whether at the view or at the frame, closes nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::RichText text;
    WriteRows(text, 5);
    auto frame = open(text);
    bool finished = false;
    QObject::connect(frame.get(), &QDialog::finished, [&finished] { finished = true; });
    c.act(*frame);
    EXPECT_EQ(finished, c.closes);
    EXPECT_EQ(frame->isVisible(), !c.closes);
    if (c.closes) {
      EXPECT_EQ(frame->result(), 0);
      EXPECT_TRUE(State().selectionOnly);  // left on by the close
    }
  }
  // With the frame gone its keys do nothing any more.
  QWidget other;
  Press(&other, Qt::CTRL | Qt::Key_W);
}

TEST_F(PreviewWindowTest, ScrollBarsStepByAHundredthAndATenthOfTheExtent) {
  platform::RichText text;
  WriteRows(text, 300);
  auto frame = open(text);
  frame->setWindowState(Qt::WindowNoState);
  frame->resize(500, 400);
  frame->command(kZoom100);
  const QSize extent = State().documentExtent;
  EXPECT_EQ(extent, QSize(832 + 16, 1072 + 16));
  QScrollBar* bar = frame->pageView()->verticalScrollBar();
  EXPECT_EQ(bar->maximum(), extent.height() - frame->pageView()->clientSize().height());
  // A page step is a tenth of the extent height, rounded: 1088 / 10 = 108.8 gives 109. A single
  // step is 1088 / 100 = 10.88, which gives 11, so 109 + 11 = 120.
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(bar->value(), 109);  // 1088 / 10
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(bar->value(), 120);  // + 1088 / 100
  bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
  // Back by 11 to 109, then two page steps: the first reaches 0 and the second is held at 0.
  bar->triggerAction(QAbstractSlider::SliderPageStepSub);
  bar->triggerAction(QAbstractSlider::SliderPageStepSub);
  EXPECT_EQ(bar->value(), 0);
  // Twenty page steps come to 2180 pixels, more than the maximum, so the bar stops at it.
  for (int i = 0; i < 20; ++i) bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(bar->value(), bar->maximum());
  QScrollBar* across = frame->pageView()->horizontalScrollBar();
  across->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(across->value(), std::min(85, across->maximum()));  // 848 / 10
  // At 10% all five pages stand in one row, the columns that fit rounded up; rows that fit
  // are not bounded by the rows the pages need.
  frame->command(kZoom10);
  const QSize small = State().documentExtent;
  const QSize client = frame->pageView()->clientSize();
  EXPECT_EQ(small, QSize(5 * 101 + 16, RowsThatFit(State().grid(), client.height()) * 126 + 16));
  // Both maxima are held at 0 when the extent fits inside the client area.
  EXPECT_EQ(bar->maximum(), std::max(0, small.height() - client.height()));
  EXPECT_EQ(across->maximum(), std::max(0, small.width() - client.width()));
}

TEST_F(PreviewWindowTest, ShowingsThroughTheEntryCarryZoomAndPageNumbers) {
  platform::RichText text;
  WriteRows(text, 300);
  // The scripts run in order, one per showing of the preview window. Each one reads the state as
  // the window opens and then closes it.
  platform::ScriptedUser& user = scriptedUser();
  std::vector<int> zooms;
  std::vector<int> firstPages;
  user.onWindow(kPreviewWindowKey, [&](QDialog& window) {
    // A dynamic_cast to a reference throws std::bad_cast if the window is not a PreviewFrame.
    auto& frame = dynamic_cast<PreviewFrame&>(window);
    zooms.push_back(State().zoomPercent);
    firstPages.push_back(State().firstShownPage);
    frame.command(kZoom75);
    frame.command(kLastPage);
    frame.command(kPageNumber);  // off
    Press(frame.pageView(), Qt::CTRL | Qt::Key_W);
  });
  user.onWindow(kPreviewWindowKey, [&](QDialog& window) {
    auto& frame = dynamic_cast<PreviewFrame&>(window);
    zooms.push_back(State().zoomPercent);
    firstPages.push_back(State().firstShownPage);
    // The second showing keeps the 75% zoom and the page-number setting but opens at page 1 again.
    EXPECT_FALSE(State().pageNumbers);
    EXPECT_FALSE(MenuAction(kPageNumber)->isChecked());
    EXPECT_TRUE(Menu().zoom->actions()[3]->isChecked());  // 75%
    // Whole Page here means the third showing opens with a fit zoom again.
    frame.command(kWholePage);
    frame.close();
  });
  user.onWindow(kPreviewWindowKey, [&](QDialog& window) {
    zooms.push_back(State().zoomPercent);
    window.close();
  });
  PrintPreview(nullptr, text);
  // The fit zoom is taken from the first showing, because it depends on the window's size.
  const int fit = zooms.front();
  PrintPreview(nullptr, text);
  PrintPreview(nullptr, text);
  EXPECT_EQ(zooms, (std::vector<int>{fit, 75, fit}));  // a fit zoom is no preset: whole page
  EXPECT_EQ(firstPages, (std::vector<int>{1, 1}));
  // No message was raised, and all three scripts were used.
  EXPECT_TRUE(user.messages().empty());
  EXPECT_EQ(user.pendingScripts(), 0);
  // The text is only read.
  EXPECT_TRUE(text.selection().empty());
  EXPECT_EQ(text.textLength(), text.selection().start);
}

}  // namespace
}  // namespace credora::preview
