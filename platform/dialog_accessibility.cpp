// Accessible names and descriptions and the tab order, so that a screen reader (or a script on
// the accessibility bus) can find every control of a dialog by what the user reads beside it
// and can read every value the dialog shows.
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <climits>

#include "platform/accessible_value.h"
#include "platform/dialog_impl.h"

namespace credora::platform {
namespace {

bool HasText(const ItemTemplate& item) {
  return item.text != nullptr && item.text[0] != '\0';
}

bool HasOwnText(const ItemTemplate& item) {
  const bool carriesText = item.kind == ItemKind::Label || item.kind == ItemKind::Button ||
                           item.kind == ItemKind::DefaultButton ||
                           item.kind == ItemKind::CheckBox || item.kind == ItemKind::GroupBox;
  return carriesText && HasText(item);
}

// A caption: a label with text of its own. A value's placeholder ("<Auto>") names nothing.
bool IsNamingLabel(const ItemTemplate& item) {
  return item.kind == ItemKind::Label && HasText(item) && (item.style & kShowsValue) == 0;
}

bool Encloses(const ItemTemplate& outer, const ItemTemplate& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && inner.x + inner.cx <= outer.x + outer.cx &&
         inner.y + inner.cy <= outer.y + outer.cy;
}

// The innermost group box around an item, or null.
const ItemTemplate* FrameOf(const DialogTemplate& t, const ItemTemplate& item) {
  const ItemTemplate* frame = nullptr;
  for (const ItemTemplate& group : t.items) {
    if (group.kind != ItemKind::GroupBox || &group == &item || !Encloses(group, item)) continue;
    if (frame == nullptr || Encloses(*frame, group)) frame = &group;
  }
  return frame;
}

const ItemTemplate* ItemById(const DialogTemplate& t, int id) {
  for (const ItemTemplate& item : t.items) {
    if (item.id == id) return &item;
  }
  return nullptr;
}

// The caption of a box: the nearest label on its left on the same line (of two equally near,
// the one sharing more of the line: a label of two lines may reach into the next row), else
// the nearest one above it in its column, else the title of the frame around it. A caption
// inside a frame speaks only of what is in the same frame: a note about the client never names
// the calendar below the client's frame.
const ItemTemplate* CaptionOf(const DialogTemplate& t, const ItemTemplate& box) {
  const ItemTemplate* frame = FrameOf(t, box);
  const ItemTemplate* beside = nullptr;
  const ItemTemplate* above = nullptr;
  int besideOverlap = 0;
  int besideDistance = INT_MAX;
  int aboveDistance = INT_MAX;
  for (const ItemTemplate& label : t.items) {
    if (!IsNamingLabel(label) || &label == &box || FrameOf(t, label) != frame) continue;
    const int overlap = std::min(label.y + label.cy, box.y + box.cy) - std::max(label.y, box.y);
    const bool sameColumn = label.x < box.x + box.cx && box.x < label.x + label.cx;
    if (overlap > 0 && label.x + label.cx <= box.x + 2) {
      const int distance = box.x - (label.x + label.cx);
      if (distance < besideDistance || (distance == besideDistance && overlap > besideOverlap)) {
        besideOverlap = overlap, besideDistance = distance, beside = &label;
      }
    } else if (sameColumn && label.y + label.cy <= box.y + 2) {
      const int distance = box.y - (label.y + label.cy);
      if (distance < aboveDistance) aboveDistance = distance, above = &label;
    }
  }
  if (beside) return beside;
  if (above) return above;
  return frame != nullptr && HasText(*frame) ? frame : nullptr;
}

// The calendar's parts that a screen reader meets on their own: the grid of days, which takes
// the keyboard, and the buttons of its navigation bar. Qt names them by these object names.
void DescribeCalendar(QCalendarWidget& calendar) {
  if (auto* days = calendar.findChild<QAbstractItemView*>()) {
    days->setAccessibleName(calendar.accessibleName());
  }
  struct Part {
    const char* objectName;
    const char* name;
  };
  static constexpr Part kParts[] = {
      {"qt_calendar_prevmonth", "Previous month"},
      {"qt_calendar_nextmonth", "Next month"},
      {"qt_calendar_yearedit", "Year"},
  };
  for (const Part& part : kParts) {
    if (auto* widget = calendar.findChild<QWidget*>(QLatin1String(part.objectName))) {
      widget->setAccessibleName(QLatin1String(part.name));
    }
  }
}

void NameControl(Dialog::Impl& impl, const ItemTemplate& item) {
  const DialogTemplate& t = impl.tmpl;
  QWidget* control = impl.controls.at(item.id);
  const ItemTemplate* namer = nullptr;
  if (item.namedBy != 0) {
    namer = ItemById(t, item.namedBy);
  } else if (item.kind == ItemKind::Label) {
    // A label reads out its text as it stands, unless it shows a value beside its caption.
    if ((item.style & kShowsValue) == 0) return;
    namer = CaptionOf(t, item);
  } else if (HasOwnText(item)) {
    // Buttons, check boxes and frames are named by their text.
    control->setAccessibleName(FromEightBit(item.text));
  } else if (item.kind != ItemKind::GroupBox) {
    // A frame without a title is named only where its template says by what.
    namer = CaptionOf(t, item);
  }

  const QString name = namer != nullptr ? FromEightBit(namer->text) : QString();
  auto* namingLabel =
      namer != nullptr ? qobject_cast<QLabel*>(impl.controls.at(namer->id)) : nullptr;
  if (auto* label = qobject_cast<QLabel*>(control); label && (item.style & kShowsValue)) {
    MarkAsValue(*label, name);
  } else if (namer != nullptr) {
    control->setAccessibleName(name);
  }
  // The caption's buddy: the relation "labelled by" for assistive tools.
  if (namingLabel != nullptr && namingLabel != control) namingLabel->setBuddy(control);
  if (auto* calendar = qobject_cast<QCalendarWidget*>(control)) DescribeCalendar(*calendar);
}

}  // namespace

void DescribeControls(Dialog::Impl& impl) {
  QWidget* previous = nullptr;
  for (const ItemTemplate& item : impl.tmpl.items) {
    QWidget* control = impl.controls.at(item.id);
    control->setAccessibleDescription(QString::number(item.id));
    NameControl(impl, item);
    if (control->focusPolicy() & Qt::TabFocus) {
      if (previous) QWidget::setTabOrder(previous, control);
      previous = control;
    }
  }
}

}  // namespace credora::platform
