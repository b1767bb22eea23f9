#include "menulook/look_menu.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "menulook/colours.h"
#include "menulook/menu_look_style.h"

namespace credora::menulook {

LookMenu::LookMenu(QWidget* parent) : QMenu(parent) {}

void LookMenu::setSideBar(BarPainter painter, bool divided) {
  hasBar_ = true;
  divided_ = divided;
  painter_ = painter;
  const int reported = painter ? painter(this, nullptr, nullptr) : 0;
  // The bar is measured as an entry: the desktop's room for a check mark comes on top.
  barWidth_ = (reported > 0 ? reported : kDefaultBarWidth) + MenuLookStyle::kEntryRoom;
  updateMargins();
}

int LookMenu::frameWidth() const {
  return style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
}

QRect LookMenu::sideBarRect() const {
  if (!hasBar_) return {};
  const int frame = frameWidth();
  return QRect(frame, frame, barWidth_, height() - 2 * frame);
}

int LookMenu::leftMargin() const {
  if (!hasBar_) return 0;
  const int hmargin = style()->pixelMetric(QStyle::PM_MenuHMargin, nullptr, this);
  return std::max(0, barWidth_ + (divided_ ? kDividerWidth : 0) - hmargin);
}

int LookMenu::entriesLeft() const {
  const int hmargin = style()->pixelMetric(QStyle::PM_MenuHMargin, nullptr, this);
  return frameWidth() + hmargin + contentsMargins().left();
}

void LookMenu::updateMargins() {
  setContentsMargins(leftMargin(), 0, 0, 0);
  // The menu lays its entries out again only after a change of style or font.
  QEvent relayout(QEvent::StyleChange);
  QMenu::changeEvent(&relayout);
}

void LookMenu::changeEvent(QEvent* event) {
  QMenu::changeEvent(event);
  // Another style has other margins: the entries still start right of the bar.
  if (event->type() == QEvent::StyleChange && contentsMargins().left() != leftMargin()) {
    updateMargins();
  }
}

void LookMenu::paintEvent(QPaintEvent* event) {
  QMenu::paintEvent(event);
  if (!hasBar_) return;
  const QRect bar = sideBarRect();
  QPainter painter(this);
  painter.save();
  if (painter_) {
    painter_(this, &painter, &bar);
  } else {
    painter.fillRect(bar, SysColour(SystemColour::Menu, palette()));
  }
  painter.restore();
  if (divided_) {
    const int x = bar.left() + bar.width();
    painter.fillRect(x, bar.top(), 1, bar.height(),
                     SysColour(SystemColour::ButtonShadow, palette()));
    painter.fillRect(x + 1, bar.top(), 1, bar.height(),
                     SysColour(SystemColour::ButtonHighlight, palette()));
  }
}

void LookMenu::mouseReleaseEvent(QMouseEvent* event) {
  // The bar is no entry: a click on it neither chooses nor closes.
  const QPoint at = event->position().toPoint();
  if (hasBar_ && rect().contains(at) && at.x() < entriesLeft()) {
    event->accept();
    return;
  }
  QMenu::mouseReleaseEvent(event);
}

}  // namespace credora::menulook
