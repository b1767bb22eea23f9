#include "tests/support/accessible_tree.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>
#include <algorithm>

namespace credora::test {
namespace {

// Roles that only hold or part other things; a screen reader passes over them unnamed.
bool IsContainer(QAccessible::Role role) {
  switch (role) {
    case QAccessible::Client:
    case QAccessible::Pane:
    case QAccessible::Separator:
    case QAccessible::Grip:
    case QAccessible::Border:
    case QAccessible::Splitter:
    case QAccessible::Whitespace:
      return true;
    default:
      return false;
  }
}

// The row of a box's standard buttons: it holds the buttons, each named, and says nothing itself.
bool IsButtonRow(const QWidget* widget) {
  return qobject_cast<const QDialogButtonBox*>(widget) != nullptr;
}

void Walk(QAccessibleInterface* face, std::vector<AccessibleControl>& out) {
  if (face == nullptr || face->state().invisible) return;
  auto* widget = qobject_cast<QWidget*>(face->object());
  // Parts without a widget of their own (cells, header sections) belong to their view.
  if (widget == nullptr) return;
  out.push_back({widget, face});
  for (int i = 0; i < face->childCount(); ++i) Walk(face->child(i), out);
}

std::string Describe(const QWidget* widget) {
  QString where = widget->objectName();
  for (const QWidget* outer = widget; !outer->isWindow() && outer->parentWidget() != nullptr;) {
    outer = outer->parentWidget();
    if (!outer->objectName().isEmpty()) where = outer->objectName() + "/" + where;
  }
  return (where + " (" + widget->metaObject()->className() + ")").toStdString();
}

QString TextOf(QAccessibleInterface* face) {
  QAccessibleTextInterface* text = face->textInterface();
  return text ? text->text(0, text->characterCount()) : QString();
}

// A label's shown text reaches a screen reader as its name or, for a value beside its
// caption, as its text and its value.
bool Exposes(QAccessibleInterface* face, const QString& shown) {
  if (face->textInterface() != nullptr) {
    return TextOf(face) == shown && face->text(QAccessible::Value) == shown;
  }
  return face->text(QAccessible::Name) == shown;
}

void CheckLabel(const AccessibleControl& control, std::vector<std::string>& faults) {
  auto* label = qobject_cast<QLabel*>(control.widget);
  if (label == nullptr) return;
  QAccessibleInterface* face = control.face;
  const QString shown = label->text();
  const QString probe = QStringLiteral("probe 12.50");
  label->setText(probe);
  const bool followsChange = Exposes(face, probe);
  label->setText(shown);
  if (!Exposes(face, shown) || !followsChange) {
    faults.push_back(Describe(label) + ": shows \"" + shown.toStdString() +
                     "\" but a screen reader reads \"" +
                     face->text(QAccessible::Name).toStdString() + "\"");
  } else if (face->textInterface() != nullptr && face->text(QAccessible::Name).isEmpty()) {
    faults.push_back(Describe(label) + ": a value without a caption");
  }
}

}  // namespace

std::vector<AccessibleControl> AccessibleControls(QWidget& window) {
  std::vector<AccessibleControl> controls;
  Walk(QAccessible::queryAccessibleInterface(&window), controls);
  return controls;
}

QString AccessibleName(QWidget* widget) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  return face ? face->text(QAccessible::Name) : QString();
}

std::vector<std::string> AccessibilityFaults(QWidget& window) {
  std::vector<std::string> faults;
  for (const AccessibleControl& control : AccessibleControls(window)) {
    const QAccessible::Role role = control.face->role();
    if (role == QAccessible::StaticText) {
      CheckLabel(control, faults);
    } else if (!IsContainer(role) && !IsButtonRow(control.widget) &&
               control.face->text(QAccessible::Name).trimmed().isEmpty()) {
      faults.push_back(Describe(control.widget) + ": no name");
    }
  }
  return faults;
}

const QGroupBox* FrameOf(const QWidget& widget) {
  const QGroupBox* frame = nullptr;
  const QWidget* parent = widget.parentWidget();
  if (parent == nullptr) return nullptr;
  for (const QGroupBox* group :
       parent->findChildren<const QGroupBox*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (group == &widget || !group->geometry().contains(widget.geometry())) continue;
    if (frame == nullptr || frame->geometry().contains(group->geometry())) frame = group;
  }
  return frame;
}

bool CaptionStandsBeside(const QWidget& label, const QWidget& control) {
  if (label.parentWidget() != control.parentWidget()) return false;
  // A frame speaks of what is inside it: only a label within it can say what it holds.
  if (qobject_cast<const QGroupBox*>(&control) != nullptr) {
    return control.geometry().contains(label.geometry());
  }
  if (FrameOf(label) != FrameOf(control)) return false;
  const QRect l = label.geometry();
  const QRect c = control.geometry();
  constexpr int kSlack = 4;  // a caption may reach a few pixels into its box's line or column
  QRect between;
  if (l.top() <= c.bottom() && c.top() <= l.bottom() && l.right() <= c.left() + kSlack) {
    between = QRect(QPoint(l.right() + 1, std::max(l.top(), c.top())),
                    QPoint(c.left() - 1, std::min(l.bottom(), c.bottom())));
  } else if (l.left() <= c.right() && c.left() <= l.right() && l.bottom() <= c.top() + kSlack) {
    between = QRect(QPoint(std::max(l.left(), c.left()), l.bottom() + 1),
                    QPoint(std::min(l.right(), c.right()), c.top() - 1));
  } else {
    return false;
  }
  if (!between.isValid()) return true;  // they touch
  for (const QWidget* other : control.parentWidget()->findChildren<const QWidget*>(
           QString(), Qt::FindDirectChildrenOnly)) {
    if (other == &label || other == &control || !other->isVisible()) continue;
    if (qobject_cast<const QGroupBox*>(other) != nullptr) continue;  // a frame, not a control
    if (other->geometry().intersects(between)) return false;
  }
  return true;
}

}  // namespace credora::test
