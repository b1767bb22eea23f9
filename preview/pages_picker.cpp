#include "preview/pages_picker.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QTimer>
#include <QToolButton>
#include <QWidgetAction>
#include <algorithm>
#include <utility>

#include "menulook/colours.h"
#include "menulook/edges.h"
#include "menulook/icons.h"
#include "platform/accessible_value.h"
#include "platform/dialog_font.h"
#include "preview/preview_commands.h"
#include "preview/preview_images.h"

namespace credora::preview {

namespace {

using menulook::SystemColour;

constexpr char kCancelText[] = "Cansel";

// The popup around the picker has no frame or margin of its own: the picker draws its edge.
class BarePopupStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    switch (metric) {
      case PM_MenuPanelWidth:
      case PM_MenuHMargin:
      case PM_MenuVMargin:
        return 0;
      default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
  }
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element == PE_FrameMenu) return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
};

QStyle* BareStyle() {
  static QPointer<BarePopupStyle> style;
  if (style.isNull()) {
    style = new BarePopupStyle();
    style->setParent(QCoreApplication::instance());
  }
  return style;
}

// The picture of every cell: the blank page of the preview's strip.
const QIcon& PickerIcon() {
  static const QIcon icon = PreviewIcon(kImageBlankPage);
  return icon;
}

void DrawCell(QPainter& painter, const QRect& cell, const QColor* fill, const QPalette& palette) {
  menulook::DrawEdge(painter, cell, menulook::kEtched,
                     menulook::kAllSides | menulook::kFillMiddle | menulook::kFlatEdge, palette);
  if (fill) painter.fillRect(cell.adjusted(1, 1, -1, -1), *fill);
  menulook::DrawIconCentred(painter, cell, PickerIcon(), menulook::kIconNormal, false, palette);
}

}  // namespace

PagesPicker::PagesPicker(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PagesPicker"));
  setFixedSize(kWidth, kHeight);
  setMouseTracking(true);
  reset();
}

void PagesPicker::reset() {
  columns_ = 0;
  rows_ = 0;
  inside_ = false;
  highlight_ = menulook::SelectionColour();
  captionChanged();
  update();
}

QString PagesPicker::captionText() const {
  if (!inside_) return QString::fromLatin1(kCancelText);
  // Rows first, as the caption has always read.
  return QStringLiteral(" %1 by %2 Pages").arg(rows_).arg(columns_);
}

QRect PagesPicker::gridArea() const {
  return QRect(0, 0, width(), height() - kCaptionHeight);
}

QRect PagesPicker::cellRect(int column, int row) {
  return QRect(kFirstCell + column * kCellPitch, kFirstCell + row * kCellPitch, kCellSize,
               kCellSize);
}

int PagesPicker::cellsUpTo(int coordinate) {
  for (int cells = 1; cells < kMaxCells; ++cells) {
    if (coordinate <= cells * kCellPitch) return cells;
  }
  return kMaxCells;
}

void PagesPicker::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& colours = palette();
  const QRect client = rect();
  painter.fillRect(client.adjusted(1, 1, -1, -1),
                   menulook::SysColour(SystemColour::ButtonFace, colours));
  menulook::DrawEdge(painter, client, menulook::kEtched,
                     menulook::kAllSides | menulook::kFillMiddle | menulook::kFlatEdge, colours);
  const QRect strip(1, height() - kCaptionHeight, width() - 2, kCaptionHeight - 1);
  menulook::DrawEdge(painter, strip, menulook::kEtched, menulook::kTopSide | menulook::kFillMiddle,
                     colours);

  // Row by row while the cells stay inside the grid area; the first cell in any case.
  const QRect area = gridArea();
  for (int row = 0; row < kMaxCells; ++row) {
    for (int column = 0; column < kMaxCells; ++column) {
      const QRect cell = cellRect(column, row);
      const bool fits =
          cell.left() + cell.width() <= area.width() && cell.top() + cell.height() <= area.height();
      if (!fits && (row > 0 || column > 0)) break;
      const bool lit = inside_ && column < columns_ && row < rows_;
      DrawCell(painter, cell, lit ? &highlight_ : nullptr, colours);
    }
  }

  painter.setFont(platform::DialogFont("MS Sans Serif", 8));
  painter.setPen(Qt::black);
  painter.drawText(QRect(0, height() - kCaptionHeight, width(), kCaptionHeight),
                   Qt::AlignCenter | Qt::TextSingleLine, captionText());
}

void PagesPicker::highlight(int columns, int rows) {
  const bool inside = columns > 0 && rows > 0;
  if (inside == inside_ && columns == columns_ && rows == rows_) return;
  inside_ = inside;
  columns_ = inside ? columns : 0;
  rows_ = inside ? rows : 0;
  update();
  captionChanged();
}

void PagesPicker::captionChanged() {
  setAccessibleName(captionText());
  if (onCaptionChanged) onCaptionChanged(captionText());
}

bool PagesPicker::track(const QPoint& at) {
  if (gridArea().contains(at)) {
    highlight(cellsUpTo(at.x()), cellsUpTo(at.y()));
    return true;
  }
  highlight(0, 0);
  return false;
}

void PagesPicker::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
    finish(inside_);
    return;
  }
  if (key == Qt::Key_Escape) {
    finish(false);
    return;
  }
  int across = 0;
  int down = 0;
  if (key == Qt::Key_Left) across = -1;
  if (key == Qt::Key_Right) across = 1;
  if (key == Qt::Key_Up) down = -1;
  if (key == Qt::Key_Down) down = 1;
  if (across == 0 && down == 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  if (!inside_) {
    highlight(1, 1);
  } else {
    highlight(std::clamp(columns_ + across, 1, kMaxCells), std::clamp(rows_ + down, 1, kMaxCells));
  }
}

void PagesPicker::mouseMoveEvent(QMouseEvent* event) {
  track(event->position().toPoint());
}

void PagesPicker::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() == Qt::LeftButton) {
    finish(track(event->position().toPoint()));
  } else if (event->button() == Qt::RightButton) {
    finish(false);
  }
}

void PagesPicker::leaveEvent(QEvent*) {
  track(QPoint(-1, -1));
}

void PagesPicker::finish(bool choose) {
  const int columns = choose ? columns_ : 0;
  const int rows = choose ? rows_ : 0;
  columns_ = 0;
  rows_ = 0;
  inside_ = false;
  // The caption is "Cansel" again before the popup next opens, so that opening it changes no
  // text of its menu.
  captionChanged();
  if (choose && onChosen) onChosen(columns, rows);
  if (onClosed) onClosed();
}

namespace {

// Alt+Down and F4 drop a drop-down button's popup down, as they open a combo box.
class DropDownKeys : public QObject {
 public:
  explicit DropDownKeys(QToolButton* button) : QObject(button), button_(button) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == button_ && event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      const bool drop = (key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier) ||
                        (key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier);
      if (drop && button_->isEnabled()) {
        // After this key's handling, so that the popup's own loop does not run inside it.
        QTimer::singleShot(0, button_, [button = button_] { button->showMenu(); });
        return true;
      }
    }
    return false;
  }

 private:
  QToolButton* button_;
};

constexpr const char* kDropDownProperty = "credoraDropDown";

// What assistive tools meet on a drop-down button: Qt's own interface runs the popup's loop
// inside the Show Menu action, so a screen reader's call would not return until the picker
// closes. Here both actions happen after the call has returned, as a click's would.
class DropDownButtonInterface : public QAccessibleWidget {
 public:
  explicit DropDownButtonInterface(QToolButton* button)
      : QAccessibleWidget(button, QAccessible::PushButton) {}

  QString text(QAccessible::Text which) const override {
    if (which == QAccessible::Name && button()->accessibleName().isEmpty()) return button()->text();
    return QAccessibleWidget::text(which);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.hasPopup = true;
    state.pressed = button()->isDown();
    return state;
  }

  // The picker's popup, while it is open, is the button's last child, where screen readers
  // look for a drop-down's menu.
  int childCount() const override { return QAccessibleWidget::childCount() + (popup() ? 1 : 0); }
  QAccessibleInterface* child(int index) const override {
    if (popup() && index == QAccessibleWidget::childCount()) {
      return QAccessible::queryAccessibleInterface(popup());
    }
    return QAccessibleWidget::child(index);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (popup() && child && child->object() == popup()) return QAccessibleWidget::childCount();
    return QAccessibleWidget::indexOfChild(child);
  }

  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();  // taking the focus, when it can
    if (button()->isEnabled()) names << pressAction() << showMenuAction();
    return names;
  }

  void doAction(const QString& action) override {
    QToolButton* target = button();
    if (action != pressAction() && action != showMenuAction()) {
      QAccessibleWidget::doAction(action);
      return;
    }
    if (!target->isEnabled()) return;
    if (action == pressAction()) {
      QMetaObject::invokeMethod(
          target, [target] { target->click(); }, Qt::QueuedConnection);
    } else if (action == showMenuAction()) {
      QMetaObject::invokeMethod(
          target, [target] { target->showMenu(); }, Qt::QueuedConnection);
    }
  }

 private:
  QToolButton* button() const { return static_cast<QToolButton*>(object()); }
  QMenu* popup() const {
    QMenu* menu = button()->menu();
    return menu && menu->isVisible() ? menu : nullptr;
  }
};

QAccessibleInterface* DropDownButtonFactory(const QString& className, QObject* object) {
  if (className != QLatin1String("QToolButton")) return nullptr;
  auto* button = qobject_cast<QToolButton*>(object);
  if (button == nullptr || !button->property(kDropDownProperty).toBool()) return nullptr;
  return new DropDownButtonInterface(button);
}

// Gives the button the interface above (instead of one Qt may have made already).
void GiveDropDownInterface(QToolButton& button) {
  static const bool installed = (QAccessible::installFactory(DropDownButtonFactory), true);
  (void)installed;
  button.setProperty(kDropDownProperty, true);
  platform::RenewAccessibleInterface(button);
}

}  // namespace

QMenu* AttachPagesPicker(QToolButton* button, std::function<void(int columns, int rows)> chosen) {
  auto* popup = new QMenu(button);
  popup->setObjectName(QStringLiteral("PagesPickerPopup"));
  popup->setStyle(BareStyle());
  auto* picker = new PagesPicker(popup);
  picker->onChosen = std::move(chosen);
  picker->onClosed = [popup] { popup->close(); };
  auto* holder = new QWidgetAction(popup);
  holder->setDefaultWidget(picker);
  // A screen reader meets the picker as the popup's one menu item, named by the action's text.
  picker->onCaptionChanged = [holder](const QString& caption) { holder->setText(caption); };
  holder->setText(picker->captionText());
  popup->addAction(holder);
  // The whole button shows pressed while the picker is open, not only its arrow.
  QObject::connect(popup, &QMenu::aboutToShow, picker, [picker, button] {
    picker->reset();
    button->setDown(true);
  });
  picker->setFocusPolicy(Qt::StrongFocus);
  // Once the popup is up, the keyboard goes to the picker (a menu keeps it otherwise).
  QObject::connect(popup, &QMenu::aboutToShow, picker, [picker] {
    QTimer::singleShot(0, picker, [picker] { picker->setFocus(Qt::PopupFocusReason); });
  });
  button->installEventFilter(new DropDownKeys(button));
  GiveDropDownInterface(*button);
  QObject::connect(popup, &QMenu::aboutToHide, button, [button] { button->setDown(false); });
  button->setPopupMode(QToolButton::MenuButtonPopup);
  button->setMenu(popup);
  return popup;
}

PagesPicker* PagesPickerOf(QToolButton* button) {
  if (button == nullptr || button->menu() == nullptr) return nullptr;
  return button->menu()->findChild<PagesPicker*>();
}

}  // namespace credora::preview
