// A window as assistive tools meet it: the accessible tree Qt exposes in-process (the same
// interfaces the accessibility bus serves), and the faults a screen-reader user would hit.
#pragma once

#include <QAccessible>
#include <QString>
#include <string>
#include <vector>

class QGroupBox;
class QWidget;

namespace credora::test {

struct AccessibleControl {
  QWidget* widget;
  QAccessibleInterface* face;
};

// The visible widgets of a window's accessible tree, depth first, the window first. The window
// must be shown.
std::vector<AccessibleControl> AccessibleControls(QWidget& window);

// What a screen reader says a widget is called.
QString AccessibleName(QWidget* widget);

// The faults, one line each, empty when there are none:
// - a control (anything but a container, a separator or a label) without a name;
// - a label whose text can be read neither as its name nor as its text and value, as it stands
//   and after its text changes;
// - a label showing a value without a caption to name it.
std::vector<std::string> AccessibilityFaults(QWidget& window);

// The innermost group box around a widget among its siblings, or null.
const QGroupBox* FrameOf(const QWidget& widget);

// Whether `label` is the caption of `control` by position: in the same frame (group box), on
// its left on the same line or above it in its column, with no other control in between. A
// frame's caption stands inside it.
bool CaptionStandsBeside(const QWidget& label, const QWidget& control);

}  // namespace credora::test
