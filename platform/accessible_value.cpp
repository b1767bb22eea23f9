// Qt's own label interface names a label by its text and offers no text of its own once a name
// is given; a value label needs both, the caption and the text, so it gets an interface of its
// own, handed out by a factory for labels that carry the value mark.
#include "platform/accessible_value.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace credora::platform {
namespace {

constexpr const char* kValueProperty = "credoraShowsValue";

class ValueLabelInterface : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit ValueLabelInterface(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text which) const override {
    if (which == QAccessible::Value) return shown();
    return QAccessibleWidget::text(which);
  }

  // The text as shown; nothing in it can be selected or edited.
  QString text(int startOffset, int endOffset) const override {
    return shown().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(shown().size()); }
  void selection(int, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
  }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }

 private:
  QString shown() const { return static_cast<const QLabel*>(object())->text(); }
};

QAccessibleInterface* ValueLabelFactory(const QString& className, QObject* object) {
  if (className != QLatin1String("QLabel")) return nullptr;
  auto* label = qobject_cast<QLabel*>(object);
  if (label == nullptr || !IsValueLabel(*label)) return nullptr;
  return new ValueLabelInterface(label);
}

}  // namespace

void MarkAsValue(QLabel& label, const QString& caption) {
  static const bool installed = (QAccessible::installFactory(ValueLabelFactory), true);
  (void)installed;
  label.setProperty(kValueProperty, true);
  label.setAccessibleName(caption);
  RenewAccessibleInterface(label);  // a label is given its interface as soon as it is made
}

void RenewAccessibleInterface(QObject& object) {
  if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&object)) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
  }
}

bool IsValueLabel(const QLabel& label) {
  return label.property(kValueProperty).toBool();
}

void SetLabelText(QLabel& label, const QString& text) {
  const QString before = label.text();
  label.setText(text);
  if (!IsValueLabel(label) || before == text) return;
  QAccessibleTextUpdateEvent changed(&label, 0, before, text);
  QAccessible::updateAccessibility(&changed);
}

}  // namespace credora::platform
