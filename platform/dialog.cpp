// Controls read and written by id, and the dialog's end.
#include "platform/dialog.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>

#include "platform/accessible_value.h"
#include "platform/dialog_impl.h"
#include "platform/pictures.h"

namespace credora::platform {
namespace {

Dialog*& CurrentSlot() {
  static Dialog* current = nullptr;
  return current;
}

}  // namespace

QString FromEightBit(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToEightBit(const QString& text) {
  return text.toLatin1().toStdString();
}

void DialogProc::init(Dialog& dialog) {
  (void)dialog;
}

void DialogProc::command(Dialog& dialog, int id) {
  if (id == kIdCancel) dialog.close();
}

void DialogProc::notify(Dialog& dialog, int id, Notify what) {
  (void)dialog, (void)id, (void)what;
}

void DialogProc::scroll(Dialog& dialog, int id, ScrollRequest request, int trackPosition) {
  (void)dialog, (void)id, (void)request, (void)trackPosition;
}

void DialogProc::dateSelected(Dialog& dialog, int id, int year, int month, int day) {
  (void)dialog, (void)id, (void)year, (void)month, (void)day;
}

void DialogProc::closing(Dialog& dialog) {
  (void)dialog;
}

Dialog::Dialog(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
  impl_->self = this;
}

Dialog::~Dialog() {
  // The shared handle must never point at a dialog that is gone.
  if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

int Dialog::templateId() const {
  return impl_->tmpl.id;
}

std::string Dialog::text(int id) const {
  QWidget* widget = control(id);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return ToEightBit(edit->text());
  if (auto* label = qobject_cast<QLabel*>(widget)) return ToEightBit(label->text());
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    // A check box whose text stands beside it in a label of its own.
    if (button->text().isEmpty() && !button->accessibleName().isEmpty()) {
      return ToEightBit(button->accessibleName());
    }
    return ToEightBit(button->text());
  }
  if (auto* group = qobject_cast<QGroupBox*>(widget)) return ToEightBit(group->title());
  return {};
}

std::string Dialog::text(int id, std::size_t width) const {
  std::string whole = text(id);
  const std::size_t keep = width == 0 ? 0 : width - 1;
  if (whole.size() > keep) whole.resize(keep);
  return whole;
}

void Dialog::setText(int id, std::string_view text) {
  QWidget* widget = control(id);
  const QString value = FromEightBit(text);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    edit->setText(value);
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    SetLabelText(*label, value);
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(value);
  } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    group->setTitle(value);
  }
}

bool Dialog::checked(int id) const {
  auto* box = qobject_cast<QCheckBox*>(control(id));
  return box != nullptr && box->isChecked();
}

void Dialog::setChecked(int id, bool on) {
  if (auto* box = qobject_cast<QCheckBox*>(control(id))) {
    const QSignalBlocker quiet(box);  // the program's change is no command
    box->setChecked(on);
  }
}

void Dialog::enable(int id, bool on) {
  QWidget* widget = control(id);
  if (widget == nullptr) return;
  widget->setEnabled(on);
  if (auto* text = impl_->window->findChild<QWidget*>(QString::number(id) + "-text")) {
    text->setEnabled(on);
  }
}

bool Dialog::enabled(int id) const {
  QWidget* widget = control(id);
  return widget != nullptr && widget->isEnabledTo(impl_->window.get());
}

void Dialog::setScrollRange(int id, int minimum, int maximum, int page) {
  auto* bar = qobject_cast<QScrollBar*>(control(id));
  if (bar == nullptr) return;
  // A page of n positions leaves the last n - 1 positions to the page itself.
  const int pageSize = page > 1 ? page : 1;
  const int lastPosition = maximum - (pageSize - 1);
  bar->setRange(minimum, lastPosition > minimum ? lastPosition : minimum);
  bar->setPageStep(pageSize);
  impl_->scrollMaximum[id] = maximum;
}

int Dialog::scrollPosition(int id) const {
  auto* bar = qobject_cast<QScrollBar*>(control(id));
  return bar ? bar->value() : 0;
}

void Dialog::setScrollPosition(int id, int position) {
  auto* bar = qobject_cast<QScrollBar*>(control(id));
  if (bar == nullptr) return;
  // Moved by the program, the bar tells nobody: its procedure hears only the user's requests.
  const QSignalBlocker quiet(bar);
  bar->setSliderPosition(position);
  bar->setValue(position);
}

int Dialog::scrollMaximum(int id) const {
  const auto found = impl_->scrollMaximum.find(id);
  if (found != impl_->scrollMaximum.end()) return found->second;
  auto* bar = qobject_cast<QScrollBar*>(control(id));
  return bar ? bar->maximum() : 0;
}

void Dialog::setCalendarDate(int id, int year, int month, int day) {
  if (auto* calendar = qobject_cast<QCalendarWidget*>(control(id))) {
    calendar->setSelectedDate(QDate(year, month, day));
  }
}

void Dialog::setPicture(const QImage& picture, int x, int y, int width, int height) {
  const QRect where(x, y, width, height);
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  for (Impl::Picture& existing : impl_->pictures) {
    if (existing.where == where) {
      existing.image = image;
      impl_->window->update(where);
      return;
    }
  }
  impl_->pictures.push_back({image, where});
  impl_->window->update(where);
}

void Dialog::setPicture(int pictureId, int x, int y, int width, int height) {
  setPicture(LoadPicture(pictureId), x, y, width, height);
}

RichText* Dialog::richText(int id) {
  const auto found = impl_->documents.find(id);
  return found != impl_->documents.end() ? found->second.get() : nullptr;
}

void Dialog::close() {
  if (impl_->ended) return;
  impl_->proc.closing(*this);
  if (!impl_->ended) end(0);
}

void Dialog::end(int result) {
  if (impl_->ended) return;
  impl_->ended = true;
  impl_->result = result;
  if (impl_->inExec) impl_->window->done(result);
  if (impl_->hiddenLoop) impl_->hiddenLoop->exit(result);
}

bool Dialog::ended() const {
  return impl_->ended;
}

QDialog* Dialog::window() const {
  return impl_->window.get();
}

QWidget* Dialog::control(int id) const {
  const auto found = impl_->controls.find(id);
  return found != impl_->controls.end() ? found->second : nullptr;
}

Dialog* CurrentDialog() {
  return CurrentSlot();
}

void SetCurrentDialog(Dialog* dialog) {
  CurrentSlot() = dialog;
}

}  // namespace credora::platform
