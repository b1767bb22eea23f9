// Builds a dialog's window and controls from its template: one small factory per item kind.
#include <QAbstractSlider>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include "convert/clock.h"
#include "platform/dialog_impl.h"
#include "platform/edit_validators.h"
#include "platform/rich_text.h"

namespace credora::platform {
namespace {

constexpr const char* kIdProperty = "credoraControlId";

// The stock brushes the colour tables name.
QColor BrushColour(LabelBrush brush) {
  return brush == LabelBrush::DarkGrey ? QColor(64, 64, 64) : QColor(192, 192, 192);
}

int ControlId(const QObject* object) {
  return object->property(kIdProperty).toInt();
}

// The keys a scroll bar scrolls with.
bool IsScrollKey(int key) {
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      return true;
    default:
      return false;
  }
}

// Edit boxes tell their procedure when they gain or lose the focus; scroll bars when the user
// lets go of them.
class ControlEvents : public QObject {
 public:
  explicit ControlEvents(Dialog::Impl& impl) : QObject(impl.window.get()), impl_(impl) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    const int id = ControlId(watched);
    auto* bar = qobject_cast<QScrollBar*>(watched);
    switch (event->type()) {
      case QEvent::FocusIn:
        if (qobject_cast<QLineEdit*>(watched)) impl_.notify(id, Notify::SetFocus);
        break;
      case QEvent::FocusOut:
        if (qobject_cast<QLineEdit*>(watched)) impl_.notify(id, Notify::KillFocus);
        break;
      case QEvent::KeyPress:
        // Qt's bar, made to suit a vertical wheel, turns Left and Right round; here they move
        // the way their arrows point.
        if (bar != nullptr) {
          const int key = static_cast<QKeyEvent*>(event)->key();
          if (key == Qt::Key_Left || key == Qt::Key_Right) {
            bar->triggerAction(key == Qt::Key_Left ? QAbstractSlider::SliderSingleStepSub
                                                   : QAbstractSlider::SliderSingleStepAdd);
            return true;
          }
        }
        break;
      case QEvent::KeyRelease: {
        // Only a key the bar scrolls with ends a scroll: the release of the Tab that brought
        // the focus here scrolled nothing.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (bar != nullptr && IsScrollKey(key->key()) && !key->isAutoRepeat()) {
          impl_.scroll(id, ScrollRequest::EndScroll, bar->value());
        }
        break;
      }
      case QEvent::MouseButtonRelease:
        if (bar != nullptr && !bar->isSliderDown()) {
          impl_.scroll(id, ScrollRequest::EndScroll, bar->value());
        }
        break;
      default:
        break;
    }
    return false;
  }

 private:
  Dialog::Impl& impl_;
};

// A run of blanks inside a text of several lines fills out its line on the face the text
// was written for, so that the words after it begin a new line. In another face the line
// breaks elsewhere and the run shows as a wide gap inside a line; it becomes the line break
// it stood for.
QString LinesOfBlankRuns(QString text) {
  static const QRegularExpression run(QStringLiteral(" {2,}"));
  return text.replace(run, QStringLiteral("\n"));
}

// The text of a check box whose text stands on its left over several lines; a click on it
// toggles the box, as a click on the box's own text would.
class CheckBoxText : public QLabel {
 public:
  CheckBoxText(const QString& text, QCheckBox* box, QWidget* parent)
      : QLabel(text, parent), box_(box) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && box_->isEnabled() &&
        rect().contains(event->position().toPoint())) {
      box_->click();
    }
  }

 private:
  QCheckBox* box_;
};

// Grid lines between the cells of a report-style list.
class GridDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    painter->save();
    painter->setPen(QColor(192, 192, 192));
    const QRect r = option.rect;
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->restore();
  }
};

struct BuildContext {
  Dialog::Impl& impl;
  QWidget* parent;
  ControlEvents* events;
  const ItemTemplate& item;
  QRect rect;
  QString text;
};

const LabelColour* ColourOf(const DialogTemplate& t, int id) {
  for (const LabelColour& colour : t.colours) {
    if (colour.id == id) return &colour;
  }
  return nullptr;
}

QWidget* MakeLabel(BuildContext& c) {
  auto* label = new QLabel(c.text, c.parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  Qt::Alignment horizontal = Qt::AlignLeft;
  if (c.item.style & kCentred) horizontal = Qt::AlignHCenter;
  if (c.item.style & kAlignRight) horizontal = Qt::AlignRight;
  // Centred in its box like the value beside it, so a label and its value read on one line.
  label->setAlignment(horizontal | Qt::AlignVCenter);
  // An etched frame: a sunken panel's light edges vanish against the light dialog face.
  if (c.item.style & kBordered) label->setFrameStyle(QFrame::Box | QFrame::Sunken);
  if (const LabelColour* colour = ColourOf(c.impl.tmpl, c.item.id)) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(colour->red, colour->green, colour->blue));
    palette.setColor(QPalette::Window, BrushColour(colour->brush));
    label->setPalette(palette);
    label->setAutoFillBackground(true);
  }
  return label;
}

QWidget* MakeButton(BuildContext& c) {
  auto* button = new QPushButton(c.text, c.parent);
  // Enter is routed by the window itself, as the other platform does it.
  button->setAutoDefault(false);
  button->setDefault(c.item.kind == ItemKind::DefaultButton);
  Dialog::Impl* impl = &c.impl;
  const int id = c.item.id;
  QObject::connect(button, &QPushButton::clicked, c.parent, [impl, id] { impl->command(id); });
  return button;
}

QWidget* MakeEdit(BuildContext& c) {
  auto* edit = new QLineEdit(c.text, c.parent);
  if (c.item.style & kDigitsOnly) {
    edit->setValidator(new DigitsOnlyValidator(edit));
  } else if (c.item.style & kUpperCase) {
    edit->setValidator(new UpperCaseValidator(edit));
  }
  if (c.item.style & kAlignRight) edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  if (c.item.style & kCentred) edit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  if (c.item.style & kPassword) edit->setEchoMode(QLineEdit::Password);
  Dialog::Impl* impl = &c.impl;
  const int id = c.item.id;
  QObject::connect(edit, &QLineEdit::textChanged, c.parent,
                   [impl, id] { impl->notify(id, Notify::Change); });
  edit->installEventFilter(c.events);
  return edit;
}

QWidget* MakeCheckBox(BuildContext& c) {
  Dialog::Impl* impl = &c.impl;
  const int id = c.item.id;
  auto* box = new QCheckBox(c.parent);
  // Every change the user makes is a command: a click, the space bar, and also the toggle of an
  // assistive tool, which changes the box without clicking it. The program's own changes are
  // made with the box's signals blocked (Dialog::setChecked).
  QObject::connect(box, &QCheckBox::toggled, c.parent, [impl, id] { impl->command(id); });
  if ((c.item.style & kMultiLine) == 0) {
    box->setText(c.text);
    if (c.item.style & kTextLeft) box->setLayoutDirection(Qt::RightToLeft);
    return box;
  }
  // Several lines of text on the left (or right) of the box: a wrapped label beside a bare box.
  box->setAccessibleName(c.text);
  const int indicator = box->sizeHint().width();
  auto* text = new CheckBoxText(LinesOfBlankRuns(c.text), box, c.parent);
  text->setObjectName(QString::number(id) + QStringLiteral("-text"));
  text->setWordWrap(true);
  text->setTextFormat(Qt::PlainText);
  text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  const QRect r = c.rect;
  const int gap = 4;
  if (c.item.style & kTextLeft) {
    text->setGeometry(r.left(), r.top(), r.width() - indicator - gap, r.height());
    c.rect = QRect(r.right() - indicator + 1, r.top(), indicator, r.height());
  } else {
    text->setGeometry(r.left() + indicator + gap, r.top(), r.width() - indicator - gap, r.height());
    c.rect = QRect(r.left(), r.top(), indicator, r.height());
  }
  text->setBuddy(box);
  return box;
}

QWidget* MakeGroupBox(BuildContext& c) {
  auto* group = new QGroupBox(c.text, c.parent);
  // Only a frame: the controls inside it are its siblings, and clicks go through to them.
  group->setAttribute(Qt::WA_TransparentForMouseEvents);
  group->setFocusPolicy(Qt::NoFocus);
  return group;
}

QWidget* MakeScrollBar(BuildContext& c) {
  auto* bar = new QScrollBar(Qt::Horizontal, c.parent);
  bar->setRange(0, 0);
  bar->setPageStep(1);
  bar->setSingleStep(1);
  bar->setFocusPolicy(Qt::StrongFocus);
  Dialog::Impl* impl = &c.impl;
  const int id = c.item.id;
  // The procedure decides where the bar goes: the bar's own move is taken back and the
  // procedure hears the request with the position asked for.
  QObject::connect(bar, &QAbstractSlider::actionTriggered, c.parent, [impl, id, bar](int action) {
    ScrollRequest request;
    switch (action) {
      case QAbstractSlider::SliderSingleStepSub:
        request = ScrollRequest::LineLeft;
        break;
      case QAbstractSlider::SliderSingleStepAdd:
        request = ScrollRequest::LineRight;
        break;
      case QAbstractSlider::SliderPageStepSub:
        request = ScrollRequest::PageLeft;
        break;
      case QAbstractSlider::SliderPageStepAdd:
        request = ScrollRequest::PageRight;
        break;
      case QAbstractSlider::SliderToMinimum:
        request = ScrollRequest::ToLeftEnd;
        break;
      case QAbstractSlider::SliderToMaximum:
        request = ScrollRequest::ToRightEnd;
        break;
      case QAbstractSlider::SliderMove:
        request = ScrollRequest::ThumbTrack;
        break;
      default:
        return;
    }
    const int asked = bar->sliderPosition();
    if (request == ScrollRequest::ThumbTrack) impl->scrollTrack[id] = asked;
    bar->setSliderPosition(bar->value());
    impl->scroll(id, request, asked);
  });
  // A drag asks from where the thumb stands when it is pressed.
  QObject::connect(bar, &QAbstractSlider::sliderPressed, c.parent,
                   [impl, id, bar] { impl->scrollTrack[id] = bar->value(); });
  QObject::connect(bar, &QAbstractSlider::sliderReleased, c.parent, [impl, id, bar] {
    const auto track = impl->scrollTrack.find(id);
    impl->scroll(id, ScrollRequest::ThumbPosition,
                 track != impl->scrollTrack.end() ? track->second : bar->value());
  });
  bar->installEventFilter(c.events);
  return bar;
}

QWidget* MakeListView(BuildContext& c) {
  auto* list = new QTreeWidget(c.parent);
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  list->setAllColumnsShowFocus(true);
  list->setItemsExpandable(false);
  list->setSortingEnabled(false);  // rows are placed in order as they are added
  list->header()->setSectionsMovable(false);
  list->header()->setStretchLastSection(false);
  list->setItemDelegate(new GridDelegate(list));
  QPalette palette = list->palette();
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Text, Qt::black);
  list->setPalette(palette);
  list->setColumnCount(1);
  list->setHeaderLabels({QString()});
  return list;
}

QWidget* MakeCalendar(BuildContext& c) {
  auto* calendar = new QCalendarWidget(c.parent);
  calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  calendar->setGridVisible(false);
  // Days are picked, never typed: Qt's typed-date editor takes years such as -4714 and closes
  // the whole dialog on Escape. Every day of the range has a four-digit year, as the stamps the
  // application writes ("yyyyMMdd") need.
  calendar->setDateEditEnabled(false);
  calendar->setDateRange(QDate(1900, 1, 1), QDate(9999, 12, 31));
  // Its names follow the dialog's locale by themselves; the first weekday it took from the
  // process's default locale when it was made.
  calendar->setFirstDayOfWeek(calendar->locale().firstDayOfWeek());
  // The calendar opens on today as the application's one clock tells it, not the system's.
  const LocalDateTime today = Now();
  calendar->setSelectedDate(QDate(today.year, today.month, today.day));
  Dialog::Impl* impl = &c.impl;
  const int id = c.item.id;
  // A day picked by the user, with the mouse or with Enter; setting the date from the program
  // does not tell the procedure.
  QObject::connect(calendar, &QCalendarWidget::clicked, c.parent,
                   [impl, id](QDate date) { impl->dateSelected(id, date); });
  QObject::connect(calendar, &QCalendarWidget::activated, c.parent,
                   [impl, id](QDate date) { impl->dateSelected(id, date); });
  return calendar;
}

QWidget* MakeRichEditPlace(BuildContext& c) {
  // The place of the document control; the document itself is a RichText object, empty at
  // the start, that lives as long as the dialog.
  c.impl.documents[c.item.id] = std::make_unique<RichText>();
  return new QWidget(c.parent);
}

using Factory = QWidget* (*)(BuildContext&);

struct KindFactory {
  ItemKind kind;
  Factory make;
};

constexpr KindFactory kFactories[] = {
    {ItemKind::Label, MakeLabel},
    {ItemKind::Button, MakeButton},
    {ItemKind::DefaultButton, MakeButton},
    {ItemKind::Edit, MakeEdit},
    {ItemKind::CheckBox, MakeCheckBox},
    {ItemKind::GroupBox, MakeGroupBox},
    {ItemKind::HScrollBar, MakeScrollBar},
    {ItemKind::ListView, MakeListView},
    {ItemKind::MonthCalendar, MakeCalendar},
    {ItemKind::RichEdit, MakeRichEditPlace},
};

Factory FactoryFor(ItemKind kind) {
  for (const KindFactory& entry : kFactories) {
    if (entry.kind == kind) return entry.make;
  }
  return MakeLabel;
}

Qt::WindowFlags WindowFlagsOf(unsigned flags) {
  Qt::WindowFlags result = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (flags & kMinMaxBoxes) result |= Qt::WindowMinMaxButtonsHint;
  if (flags & kTopMost) result |= Qt::WindowStaysOnTopHint;
  return result;
}

}  // namespace

std::unique_ptr<Dialog::Impl> BuildDialog(const DialogTemplate& dialogTemplate, DialogProc& proc,
                                          QWidget* owner) {
  auto impl = std::make_unique<Dialog::Impl>(dialogTemplate, proc);
  const QFont font = DialogFont(dialogTemplate.fontFace, dialogTemplate.pointSize);
  impl->units = MeasureBaseUnits(font);

  impl->window = std::make_unique<TemplateWindow>(*impl, owner);
  TemplateWindow* window = impl->window.get();
  window->setWindowFlags(WindowFlagsOf(dialogTemplate.flags));
  window->setObjectName(QString::number(dialogTemplate.id));
  window->setWindowTitle(FromEightBit(dialogTemplate.caption ? dialogTemplate.caption : ""));
  window->setFont(font);
  // The dialogs look the same on every machine: the month calendar's names and first weekday
  // follow the dialogs' own English texts, not the user's locale.
  window->setLocale(QLocale::c());
  if (dialogTemplate.flags & kHiddenDialog) window->setAttribute(Qt::WA_DontShowOnScreen);

  const QSize client(HorizontalPixels(impl->units, dialogTemplate.cx),
                     VerticalPixels(impl->units, dialogTemplate.cy));
  if (dialogTemplate.flags & kSizingBorder) {
    window->resize(client);
  } else {
    window->setFixedSize(client);
  }

  auto* events = new ControlEvents(*impl);
  std::vector<QGroupBox*> groups;
  for (const ItemTemplate& item : dialogTemplate.items) {
    BuildContext context{*impl,
                         window,
                         events,
                         item,
                         DialogRectToPixels(impl->units, item.x, item.y, item.cx, item.cy),
                         FromEightBit(item.text ? item.text : "")};
    QWidget* control = FactoryFor(item.kind)(context);
    control->setObjectName(QString::number(item.id));
    control->setProperty(kIdProperty, item.id);
    control->setGeometry(context.rect);
    impl->controls.emplace(item.id, control);
    if (auto* group = qobject_cast<QGroupBox*>(control)) groups.push_back(group);
  }
  // A group box is only a frame drawn beneath the controls it surrounds.
  for (QGroupBox* group : groups) group->lower();

  DescribeControls(*impl);
  return impl;
}

}  // namespace credora::platform
