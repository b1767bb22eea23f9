// The window of a template dialog and the guarded calls into the dialog's procedure.
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "platform/dialog_impl.h"
#include "platform/rich_text.h"

namespace credora::platform {

Dialog::Impl::Impl(const DialogTemplate& dialogTemplate, DialogProc& procedure)
    : tmpl(dialogTemplate), proc(procedure) {}

Dialog::Impl::~Impl() {
  live = false;  // controls going away tell nobody
  window.reset();
}

void Dialog::Impl::command(int id) {
  if (live && !ended) proc.command(*self, id);
}

void Dialog::Impl::notify(int id, Notify what) {
  if (live && !ended) proc.notify(*self, id, what);
}

void Dialog::Impl::scroll(int id, ScrollRequest request, int trackPosition) {
  if (live && !ended) proc.scroll(*self, id, request, trackPosition);
}

void Dialog::Impl::dateSelected(int id, QDate date) {
  if (live && !ended) proc.dateSelected(*self, id, date.year(), date.month(), date.day());
}

void Dialog::Impl::closeBox() {
  if (live && !ended) self->close();
}

void Dialog::Impl::moveScriptedFocus(int id) {
  if (scriptedFocus == id) return;
  const int old = scriptedFocus;
  scriptedFocus = id;
  const auto isEdit = [this](int control) {
    const auto found = controls.find(control);
    return found != controls.end() && qobject_cast<QLineEdit*>(found->second) != nullptr;
  };
  if (old != 0 && isEdit(old)) notify(old, Notify::KillFocus);
  if (isEdit(id)) notify(id, Notify::SetFocus);
}

TemplateWindow::TemplateWindow(Dialog::Impl& impl, QWidget* owner) : QDialog(owner), impl_(impl) {}

void TemplateWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      impl_.command(kIdCancel);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      // Enter presses the button that has the focus, else the default button, else asks for
      // id 1 (which a dialog without such a button ignores).
      if (auto* focused = qobject_cast<QPushButton*>(focusWidget())) {
        focused->click();
        return;
      }
      for (const ItemTemplate& item : impl_.tmpl.items) {
        if (item.kind != ItemKind::DefaultButton) continue;
        if (auto* button = qobject_cast<QPushButton*>(impl_.controls.at(item.id))) {
          if (button->isEnabled()) button->click();
          return;
        }
      }
      impl_.command(kIdOk);
      return;
    }
    default:
      QDialog::keyPressEvent(event);
  }
}

void TemplateWindow::closeEvent(QCloseEvent* event) {
  impl_.closeBox();
  event->accept();
}

void TemplateWindow::reject() {
  impl_.command(kIdCancel);
}

void TemplateWindow::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  if (impl_.pictures.empty()) return;
  QPainter painter(this);
  // Each picture is combined with the background by a bitwise AND: white lets it through.
  painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
  for (const Dialog::Impl::Picture& picture : impl_.pictures) {
    painter.drawImage(picture.where, picture.image);
  }
}

}  // namespace credora::platform
