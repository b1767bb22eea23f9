/*
 * Finds the page under a point and drives the page view: painting through PaintPages with the
 * paint budget, repainting until every page is whole, and telling the prefetch what was shown. It
 * replaces the scroll bars' steps with the view's own, shows the page tip on a click and turns a
 * double click into the 100% zoom command. The page range and zoom live in the shared preview
 * state; the view edits only the range and leaves the rest to its owner's callbacks.
 */
#include "preview/page_view.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "preview/page_arithmetic.h"
#include "preview/page_geometry.h"
#include "preview/page_painter.h"
#include "preview/preview_commands.h"
#include "preview/preview_state.h"

namespace credora::preview {

// Point plus scroll gives grid pixels. The walk then steps one grid cell per page, left to right
// and then down, as the pages are painted. With two columns starting at page 3, page 4 is tested
// at column 1, row 0 and page 5 at column 0, row 1.
int HitTestPage(const PreviewState& state, QSize client, QPoint scroll, QPoint point) {
  const QPoint grid = point + scroll;
  const PageGrid pages = state.grid();
  const int columns = ColumnsThatFit(pages, client.width());
  const int rows = RowsThatFit(pages, client.height());
  // Shown pages past the pagination's count are no page.
  const int last = std::min(state.lastShownPage, state.pagination.pageCount);
  int column = 0;
  int row = 0;
  for (int page = std::max(1, state.firstShownPage);; ++page) {
    // The sheet only: gaps, margins outside it and the shadow are no page.
    if (SheetRectsAt(pages, column, row).sheet.contains(grid)) return page;
    // The last shown page is tested before this ends the walk.
    if (page >= last) return 0;
    if (++column >= columns) {
      column = 0;
      if (++row >= rows) return 0;
    }
  }
}

PageView::PageView(QWidget* parent, platform::RichText& text)
    : QAbstractScrollArea(parent), text_(text), prefetch_(text), tip_(this) {
  setObjectName(QStringLiteral("PageView"));
  setAccessibleName(QStringLiteral("Pages"));
  horizontalScrollBar()->setAccessibleName(QStringLiteral("Pages across"));
  verticalScrollBar()->setAccessibleName(QStringLiteral("Pages down"));
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setFocusPolicy(Qt::StrongFocus);
  // Every pixel is painted from PaintPages' off-screen image, so Qt need not clear the viewport
  // first.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // Each bar action goes through scrollAction, which applies the view's own line and page steps.
  connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
          [this](int action) { scrollAction(Qt::Horizontal, action); });
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
          [this](int action) { scrollAction(Qt::Vertical, action); });
}

void PageView::updateScrollBars(QSize extent) {
  extent_ = extent;
  // Two passes: showing or hiding one bar changes the client size the other one sees.
  for (int pass = 0; pass < 2; ++pass) {
    const QSize client = clientSize();
    QScrollBar* horizontal = horizontalScrollBar();
    // Extent 2000 in a client 800 wide gives a range of 0..1200 with a page step of 800. A 0..0
    // range hides the bar under the as-needed policy.
    if (client.width() < extent.width()) {
      horizontal->setRange(0, extent.width() - client.width());
      horizontal->setPageStep(client.width());
    } else {
      horizontal->setRange(0, 0);
    }
    QScrollBar* vertical = verticalScrollBar();
    if (client.height() < extent.height()) {
      vertical->setRange(0, extent.height() - client.height());
      vertical->setPageStep(client.height());
    } else {
      vertical->setRange(0, 0);
    }
  }
}

QPoint PageView::scrollPosition() const {
  return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

QSize PageView::clientSize() const {
  return viewport()->size();
}

// A line is a hundredth and a page a tenth of the whole extent, not a screenful; thumb drags
// go where the thumb is; the bar's other actions keep the position.
void PageView::scrollAction(Qt::Orientation orientation, int action) {
  QScrollBar* bar = orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
  const int extent = orientation == Qt::Horizontal ? extent_.width() : extent_.height();
  // Extent 2345 gives a line of 23 and a page of 235. Both are at least 1, even for an empty
  // extent.
  const int line = std::max(1, RoundedQuotient(extent, 100));
  const int page = std::max(1, RoundedQuotient(extent, 10));
  int position = bar->value();
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
      position -= line;
      break;
    case QAbstractSlider::SliderSingleStepAdd:
      position += line;
      break;
    case QAbstractSlider::SliderPageStepSub:
      position -= page;
      break;
    case QAbstractSlider::SliderPageStepAdd:
      position += page;
      break;
    // A thumb drag has already moved the slider position, so it is kept.
    case QAbstractSlider::SliderMove:
      position = bar->sliderPosition();
      break;
    default:
      break;
  }
  position = std::max(position, 0);
  position = std::min(position, bar->maximum());
  // During actionTriggered the bar has moved its slider position but not yet applied it. Setting
  // it here makes the position computed above take effect.
  bar->setSliderPosition(position);
}

void PageView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  // With a budget, some pages may be left as bare sheets; the result is then false.
  const bool whole = PaintPages(painter, event->rect(), clientSize(), scrollPosition(), text_,
                                State(), palette().color(QPalette::Button), PaintBudget());
  // The rest of the pages' text in the next frame, after whatever else is waiting.
  if (!whole) QTimer::singleShot(0, viewport(), [this] { viewport()->update(); });
  // Runs after every paint so the prefetch plans around the pages just shown.
  prefetch_.shown(State());
}

void PageView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  if (onResized) onResized();
}

void PageView::keyPressEvent(QKeyEvent* event) {
  // Shift+F10 counts only with Shift alone.
  const bool menuKey = event->key() == Qt::Key_Menu ||
                       (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
  if (menuKey && onContextMenu) {
    onContextMenu(keyboardMenuPosition());
    event->accept();
    return;
  }
  // Other keys propagate to the parent instead of scrolling the view.
  event->ignore();
}

QPoint PageView::keyboardMenuPosition() const {
  constexpr int kInset = 8;  // clear of the sheet's edge, so the menu is seen to belong to it
  const QRect client(QPoint(0, 0), clientSize());
  // The first cell's sheet, moved into client pixels and clipped to the client; it is empty when
  // scrolled out of sight.
  const QRect page =
      SheetRectsAt(State().grid(), 0, 0).sheet.translated(-scrollPosition()) & client;
  const QPoint at = page.isEmpty() ? client.center() : page.topLeft() + QPoint(kInset, kInset);
  return viewport()->mapToGlobal(at);
}

int PageView::pageAt(QPoint point) const {
  return HitTestPage(State(), clientSize(), scrollPosition(), point);
}

void PageView::mousePressEvent(QMouseEvent* event) {
  // Other buttons keep the base class's handling.
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
  const int page = pageAt(event->position().toPoint());
  // While a tip is already showing, this shows nothing.
  if (page != 0) tip_.show(page, event->globalPosition().toPoint());
  event->accept();
}

void PageView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseDoubleClickEvent(event);
  event->accept();
  const int page = pageAt(event->position().toPoint());
  if (page == 0) return;
  PreviewState& state = State();
  // When that page alone is already shown at 100%, there is nothing to change.
  if (state.firstShownPage == page && state.lastShownPage == page && state.zoomPercent == 100) {
    return;
  }
  state.firstShownPage = page;
  state.lastShownPage = page;
  // The 100% preset's page range widens the range again when more than one page fits.
  if (onCommand) onCommand(kZoom100);
}

void PageView::contextMenuEvent(QContextMenuEvent* event) {
  const bool fromKeyboard = event->reason() == QContextMenuEvent::Keyboard;
  // A menu opened by the mouse opens at the pointer's screen position.
  if (onContextMenu) onContextMenu(fromKeyboard ? keyboardMenuPosition() : event->globalPos());
  event->accept();
}

}  // namespace credora::preview
