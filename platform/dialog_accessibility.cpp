// Accessible names and descriptions and the tab order, so that a screen reader (or a script on
// the accessibility bus) can find every control of a dialog by what the user reads beside it.
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <climits>

#include "platform/dialog_impl.h"

namespace credora::platform {
namespace {

bool HasOwnText(const ItemTemplate& item) {
  const bool carriesText = item.kind == ItemKind::Label || item.kind == ItemKind::Button ||
                           item.kind == ItemKind::DefaultButton ||
                           item.kind == ItemKind::CheckBox || item.kind == ItemKind::GroupBox;
  return carriesText && item.text != nullptr && item.text[0] != '\0';
}

bool IsNamingLabel(const ItemTemplate& item) {
  return item.kind == ItemKind::Label && item.text != nullptr && item.text[0] != '\0';
}

// The label that names a box: the nearest one on its left on the same line (of two equally
// near, the one sharing more of the line: a label of two lines may reach into the next row),
// else the nearest one above it, else the last label before it in the template.
const ItemTemplate* LabelFor(const DialogTemplate& t, std::size_t index) {
  const ItemTemplate& box = t.items[index];
  const ItemTemplate* beside = nullptr;
  const ItemTemplate* above = nullptr;
  int besideOverlap = 0;
  int besideDistance = INT_MAX;
  int aboveDistance = INT_MAX;
  for (const ItemTemplate& label : t.items) {
    if (!IsNamingLabel(label) || &label == &box) continue;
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
  for (std::size_t i = index; i-- > 0;) {
    if (IsNamingLabel(t.items[i])) return &t.items[i];
  }
  return nullptr;
}

}  // namespace

void DescribeControls(Dialog::Impl& impl) {
  const DialogTemplate& t = impl.tmpl;
  QWidget* previous = nullptr;
  for (std::size_t i = 0; i < t.items.size(); ++i) {
    const ItemTemplate& item = t.items[i];
    QWidget* control = impl.controls.at(item.id);
    control->setAccessibleDescription(QString::number(item.id));
    if (HasOwnText(item)) {
      // Buttons, check boxes and frames are named by their text; a label reads out its text
      // as it stands, so it is left to name itself.
      if (item.kind != ItemKind::Label) control->setAccessibleName(FromEightBit(item.text));
    } else if (const ItemTemplate* label = LabelFor(t, i)) {
      control->setAccessibleName(FromEightBit(label->text));
      if (item.kind != ItemKind::Label) {
        if (auto* labelWidget = qobject_cast<QLabel*>(impl.controls.at(label->id))) {
          labelWidget->setBuddy(control);
        }
      }
    }
    if (control->focusPolicy() & Qt::TabFocus) {
      if (previous) QWidget::setTabOrder(previous, control);
      previous = control;
    }
  }
}

}  // namespace credora::platform
