// The window between the preview's toolbar and status bar that shows the pages, with both
// scroll bars. Its owner (the frame) keeps the zoom, the page range and the commands; the view
// paints, scrolls and reports resizes and right clicks.
#pragma once

#include <QAbstractScrollArea>
#include <functional>

#include "platform/rich_text.h"

namespace credora::preview {

class PageView : public QAbstractScrollArea {
 public:
  PageView(QWidget* parent, platform::RichText& text);

  std::function<void()> onResized;  // the client area changed size
  std::function<void(const QPoint& global)> onContextMenu;

  // Sets both bars' ranges from the grid's extent: a bar shows only while the extent is
  // larger than the client area.
  void updateScrollBars(QSize extent);
  QPoint scrollPosition() const;
  QSize clientSize() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  // The keyboard does not scroll: Page Up and Page Down turn pages through the accelerators.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void scrollAction(Qt::Orientation orientation, int action);

  platform::RichText& text_;
  QSize extent_;
};

}  // namespace credora::preview
