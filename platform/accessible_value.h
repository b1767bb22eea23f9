// Labels that show a value (a name, an amount, a date) beside the caption that says what it is.
// A screen reader hears the caption as the label's name and the text on screen as its value and
// its text, and hears of every change of that text.
#pragma once

class QLabel;
class QObject;
class QString;

namespace credora::platform {

// Names the label by `caption` and exposes the text it shows, now and after every change.
void MarkAsValue(QLabel& label, const QString& caption);
bool IsValueLabel(const QLabel& label);

// Drops the accessible interface Qt may have made for `object` already, so that the next
// request reaches the factories again (one installed after the object was made, or one that
// now answers for it because of a mark set on it).
void RenewAccessibleInterface(QObject& object);

// Shows `text` in the label; a value label tells assistive tools that its text changed.
void SetLabelText(QLabel& label, const QString& text);

}  // namespace credora::platform
