// A popup menu that can have a side bar: a column at its left, painted by the caller's
// routine, that holds no entry. The entries start right of it, so a click on the bar hits
// nothing.
#pragma once

#include <QMenu>

namespace credora::menulook {

// Paints the side bar of `menu` into `rect` and returns 0. Asked for its width with no painter
// and no rectangle, it returns the width; 0 asks for the default width.
using BarPainter = int (*)(QMenu* menu, QPainter* painter, const QRect* rect);

class LookMenu : public QMenu {
  Q_OBJECT

 public:
  static constexpr int kDefaultBarWidth = 8;
  static constexpr int kDividerWidth = 2;  // the etched line between the bar and the entries

  explicit LookMenu(QWidget* parent = nullptr);

  // Gives the menu its side bar; `divided` parts it from the entries with an etched line.
  // The width is asked of the painter now.
  void setSideBar(BarPainter painter, bool divided);
  bool hasSideBar() const { return hasBar_; }
  BarPainter sideBarPainter() const { return painter_; }
  // The bar's rectangle in the menu, the full height inside the frame; empty without a bar.
  QRect sideBarRect() const;
  // Where the entries begin, in menu pixels.
  int entriesLeft() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void updateMargins();
  int leftMargin() const;  // the contents margin that keeps the entries right of the bar
  int frameWidth() const;

  bool hasBar_ = false;
  bool divided_ = false;
  BarPainter painter_ = nullptr;
  int barWidth_ = 0;
};

}  // namespace credora::menulook
