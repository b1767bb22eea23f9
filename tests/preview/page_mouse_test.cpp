// The mouse in the page view: which page a point hits, the page tip a click shows and the
// jump to 100% on a double click.
#include <gtest/gtest.h>

#include <QtCore/qtestsupport_core.h>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>

#include "preview/page_view.h"
#include "preview/preview_commands.h"
#include "tests/preview/document_fixture.h"
#include "tests/preview/frame_fixture.h"

namespace credora::preview {
namespace {

// Ten pages of Letter paper at 25% (a sheet is 204 x 264 pixels, a cell 220 x 280) from page
// 3, in a view that takes four columns and two rows.
PreviewState GridState() {
  PreviewState state;
  state.metrics = fixture::LetterMetrics();
  state.zoomPercent = 25;
  state.zoomPixelsPerInch = 24;
  state.pagination.pageCount = 10;
  state.firstShownPage = 3;
  state.lastShownPage = 10;
  return state;
}
constexpr QSize kClient(900, 600);

TEST(HitTestPage, FindsTheSheetUnderThePointInGridOrder) {
  const PreviewState state = GridState();
  ASSERT_EQ(ColumnsThatFit(state.grid(), kClient.width()), 4);
  ASSERT_EQ(RowsThatFit(state.grid(), kClient.height()), 2);
  struct Case {
    const char* what;
    QPoint point;
    QPoint scroll;
    int page;
  };
  const Case cases[] = {
      {"first sheet's corner", {16, 16}, {}, 3},
      {"first sheet's last pixel", {219, 279}, {}, 3},
      {"gap left of the first sheet", {15, 100}, {}, 0},
      {"gap above the first sheet", {100, 15}, {}, 0},
      {"right edge is exclusive (shadow)", {220, 100}, {}, 0},
      {"bottom edge is exclusive (shadow)", {100, 280}, {}, 0},
      {"second column", {236, 16}, {}, 4},
      {"fourth column", {700, 200}, {}, 6},
      {"second row, first column", {20, 300}, {}, 7},
      {"second row, last column", {860, 500}, {}, 10},
      {"right of the last column", {895, 100}, {}, 0},
      {"below the last row that fits", {100, 590}, {}, 0},
      {"a margin inside the sheet counts", {17, 17}, {}, 3},
      {"scrolled: the point hits what is drawn under it", {20, 20}, {220, 0}, 4},
      {"scrolled down a row", {20, 20}, {0, 280}, 7},
      {"scrolled onto a gap", {10, 10}, {0, 264}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(HitTestPage(state, kClient, c.scroll, c.point), c.page);
  }
}

TEST(HitTestPage, StopsAfterTheLastShownPage) {
  PreviewState state = GridState();
  state.lastShownPage = 8;  // the second row holds pages 7 and 8 only
  EXPECT_EQ(HitTestPage(state, kClient, {}, {240, 300}), 8);
  EXPECT_EQ(HitTestPage(state, kClient, {}, {460, 300}), 0);
  state.pagination.pageCount = 4;  // and never beyond the page count
  state.lastShownPage = 9;
  EXPECT_EQ(HitTestPage(state, kClient, {}, {240, 20}), 4);
  EXPECT_EQ(HitTestPage(state, kClient, {}, {460, 20}), 0);
}

void SendMouse(QWidget* target, QEvent::Type type, QPoint local, QPoint global) {
  QMouseEvent event(type, QPointF(local), QPointF(local), QPointF(global), Qt::LeftButton,
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

void Click(PageView& view, QPoint local, QPoint global) {
  SendMouse(view.viewport(), QEvent::MouseButtonPress, local, global);
  SendMouse(view.viewport(), QEvent::MouseButtonRelease, local, global);
}

void DoubleClick(PageView& view, QPoint local) {
  const QPoint global = view.viewport()->mapToGlobal(local);
  Click(view, local, global);
  SendMouse(view.viewport(), QEvent::MouseButtonDblClick, local, global);
  SendMouse(view.viewport(), QEvent::MouseButtonRelease, local, global);
}

// The centre of a shown page's sheet in view client pixels.
QPoint SheetCentre(const PageView& view, int column, int row) {
  return SheetRectsAt(State().grid(), column, row).sheet.center() - view.scrollPosition();
}

class PageMouseTest : public fixture::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    fixture::WriteRows(text_, 600);  // ten pages
    frame_ = open(text_);
    // Three columns and two rows at 25%.
    show(*frame_, QSize(720, 650), kZoom25);
    ASSERT_EQ(State().pagination.pageCount, 10);
    ASSERT_EQ(State().lastShownPage, 6);
  }
  PageView& view() { return *frame_->pageView(); }

  platform::RichText text_;
  std::unique_ptr<PreviewFrame> frame_;
};

TEST_F(PageMouseTest, AClickOnAPageShowsItsNumberBesideThePointerForAMoment) {
  PageTip& tip = view().pageTip();
  ASSERT_FALSE(tip.showing());
  const QPoint global(400, 300);
  Click(view(), SheetCentre(view(), 1, 1), global);  // page 5
  ASSERT_TRUE(tip.showing());
  EXPECT_EQ(tip.window()->text().toStdString(), " Page 5");
  EXPECT_EQ(tip.window()->pos(), global + QPoint(15, 15));
  EXPECT_TRUE(tip.window()->windowFlags() & Qt::ToolTip);
  EXPECT_TRUE(tip.window()->isVisible());
  EXPECT_TRUE(tip.timer().isActive());
  EXPECT_EQ(tip.timer().interval(), 1600);

  // While it shows, further clicks show nothing.
  Click(view(), SheetCentre(view(), 0, 0), QPoint(10, 10));
  EXPECT_EQ(tip.window()->text().toStdString(), " Page 5");
  EXPECT_EQ(tip.window()->pos(), global + QPoint(15, 15));

  tip.expire();
  EXPECT_FALSE(tip.showing());
  EXPECT_FALSE(tip.timer().isActive());
  Click(view(), SheetCentre(view(), 0, 0), QPoint(10, 10));
  ASSERT_TRUE(tip.showing());
  EXPECT_EQ(tip.window()->text().toStdString(), " Page 1");
}

TEST_F(PageMouseTest, TheTipVanishesByItself) {
  PageTip& tip = view().pageTip();
  Click(view(), SheetCentre(view(), 2, 0), QPoint(50, 50));
  ASSERT_TRUE(tip.showing());
  // The event loop runs the tip's timer; a generous deadline only guards against a hang.
  EXPECT_TRUE(QTest::qWaitFor([&tip] { return !tip.showing(); }, 20000));
}

TEST_F(PageMouseTest, AClickOnAGapOrWithTheRightButtonShowsNoTip) {
  const QRect first = SheetRectsAt(State().grid(), 0, 0).sheet;
  for (const QPoint gap :
       {QPoint(5, 5), first.topRight() + QPoint(3, 0), first.bottomLeft() + QPoint(0, 3)}) {
    Click(view(), gap, QPoint(10, 10));
    EXPECT_FALSE(view().pageTip().showing()) << gap.x() << "," << gap.y();
  }
  QMouseEvent right(QEvent::MouseButtonPress, QPointF(SheetCentre(view(), 0, 0)), QPointF(),
                    QPointF(10, 10), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(view().viewport(), &right);
  EXPECT_FALSE(view().pageTip().showing());
}

TEST_F(PageMouseTest, ADoubleClickShowsThatPageAt100Percent) {
  DoubleClick(view(), SheetCentre(view(), 2, 0));  // page 3 of the six shown
  EXPECT_EQ(State().zoomPercent, 100);
  EXPECT_EQ(State().firstShownPage, 3);
  EXPECT_EQ(State().lastShownPage, 3);
  EXPECT_EQ(partText(*frame_, 0), " Page 3/10");
  EXPECT_EQ(partText(*frame_, 1), " Zoom: 100%");
  EXPECT_TRUE(frame_->toolbarAction(kPreviousPage)->isEnabled());

  // Double clicking the same page again changes nothing; after scrolling, the page drawn
  // under the pointer is the one hit.
  view().verticalScrollBar()->setValue(300);
  const QPoint scrolled = view().scrollPosition();
  DoubleClick(view(), SheetCentre(view(), 0, 0));
  EXPECT_EQ(State().firstShownPage, 3);
  EXPECT_EQ(view().scrollPosition(), scrolled);
  DoubleClick(view(), QPoint(5, 5) + QPoint(0, 0));  // the gap left of the sheet
  EXPECT_EQ(State().firstShownPage, 3);
}

TEST_F(PageMouseTest, ADoubleClickWidensTheRangeAgainWhenMorePagesFitAt100Percent) {
  frame_->setWindowState(Qt::WindowNoState);
  frame_->resize(1900, 1300);  // two sheets side by side at 100%
  frame_->command(kZoom25);
  DoubleClick(view(), SheetCentre(view(), 1, 0));  // page 2
  EXPECT_EQ(State().zoomPercent, 100);
  EXPECT_EQ(State().firstShownPage, 2);
  EXPECT_EQ(State().lastShownPage, 3);
  EXPECT_EQ(partText(*frame_, 0), " Page 2-3/10");
}

}  // namespace
}  // namespace credora::preview
