// The window between the preview's toolbar and status bar that shows the pages, with both
// scroll bars. Its owner (the frame) keeps the zoom, the page range and the commands; the view
// paints, scrolls and reports resizes and right clicks.
#pragma once

#include <QAbstractScrollArea>
#include <functional>

#include "platform/rich_text.h"
#include "preview/page_prefetch.h"
#include "preview/page_tip.h"

namespace credora::preview {

struct PreviewState;

// The page whose sheet holds `point` (client pixels of a view of size `client` scrolled to
// `scroll`), walking the shown pages as they are painted; 0 on a gap, a shadow, past the last
// shown page or below the last row that fits.
int HitTestPage(const PreviewState& state, QSize client, QPoint scroll, QPoint point);

class PageView : public QAbstractScrollArea {
 public:
  PageView(QWidget* parent, platform::RichText& text);

  std::function<void()> onResized;  // the client area changed size
  std::function<void(const QPoint& global)> onContextMenu;
  std::function<void(int command)> onCommand;  // a command for the frame

  // The page under a point of the client area, 0 when none (see HitTestPage).
  int pageAt(QPoint point) const;
  // Where the context menu opens from the keyboard (Shift+F10, the Menu key): at the corner of
  // the first shown page as far as it is in sight, else at the middle of the view; screen
  // coordinates.
  QPoint keyboardMenuPosition() const;
  PageTip& pageTip() { return tip_; }
  const PagePrefetch& prefetch() const { return prefetch_; }

  // Sets both bars' ranges from the grid's extent: a bar shows only while the extent is
  // larger than the client area.
  void updateScrollBars(QSize extent);
  QPoint scrollPosition() const;
  QSize clientSize() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  // A click on a page shows its number for a moment; a double click shows it at 100%.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  // The keyboard does not scroll: Page Up and Page Down turn pages through the accelerators.
  // Shift+F10 and the Menu key open the context menu.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void scrollAction(Qt::Orientation orientation, int action);

  platform::RichText& text_;
  QSize extent_;
  PagePrefetch prefetch_;
  PageTip tip_;  // destroyed before the view's children, so it deletes its own window
};

}  // namespace credora::preview
