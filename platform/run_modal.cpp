// Running dialogs modally: the platform's loop on a desktop, the scripted user's script in tests.
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include "platform/dialog_impl.h"
#include "platform/scripted_user.h"

namespace credora::platform {
namespace {

// A centred dialog stands in the middle of its screen; any other at its template position,
// counted from the owner's client area (or from the screen's corner when it has none).
void PlaceWindow(QDialog& window, const Dialog::Impl& impl, QWidget* owner) {
  QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  if (impl.tmpl.flags & kCentredDialog) {
    QRect frame(QPoint(0, 0), window.size());
    frame.moveCenter(area.center());
    window.move(frame.topLeft());
    return;
  }
  const QPoint offset(HorizontalPixels(impl.units, impl.tmpl.x),
                      VerticalPixels(impl.units, impl.tmpl.y));
  const QPoint origin = owner ? owner->mapToGlobal(QPoint(0, 0)) : area.topLeft();
  window.move(origin + offset);
}

int RunScripted(ScriptedUser& user, Dialog& dialog) {
  Dialog::Impl& impl = dialog.impl();
  const int id = impl.tmpl.id;
  if (!user.runScript(id, dialog)) {
    user.problem("no script for dialog " + std::to_string(id) + ", which stayed open");
  } else if (!impl.ended) {
    user.problem("dialog " + std::to_string(id) + " was left open by its script");
  }
  if (!impl.ended) impl.closeBox();
  if (!impl.ended) dialog.end(0);
  return impl.result;
}

}  // namespace

QWidget* NearestShown(QWidget* widget) {
  while (widget != nullptr && !widget->isVisible()) widget = widget->parentWidget();
  return widget;
}

void GiveBackKeyboard(QWidget* owner) {
  QWidget* shown = NearestShown(owner);
  if (shown == nullptr) return;
  QWidget* window = shown->window();
  window->raise();
  window->activateWindow();
}

int RunModal(const DialogTemplate& dialogTemplate, DialogProc& proc, QWidget* owner) {
  Dialog dialog(BuildDialog(dialogTemplate, proc, owner));
  Dialog::Impl& impl = dialog.impl();
  ScriptedUser* user = ScriptedUser::active();
  if (user) user->opened(dialogTemplate.id);

  impl.live = true;
  proc.init(dialog);
  // A dialog that ends during its init is never shown.
  if (impl.ended) return impl.result;

  if (user) return RunScripted(*user, dialog);

  if (dialogTemplate.flags & kHiddenDialog) {
    QEventLoop loop;
    impl.hiddenLoop = &loop;
    loop.exec();
    impl.hiddenLoop = nullptr;
    return impl.result;
  }

  TemplateWindow& window = *impl.window;
  PlaceWindow(window, impl, owner);
  impl.inExec = true;
  const int shown = window.exec();
  impl.inExec = false;
  GiveBackKeyboard(owner);
  if (!impl.ended) {
    impl.ended = true;
    impl.result = shown;
  }
  return impl.result;
}

int RunModal(const DialogTemplate& dialogTemplate, DialogProc& proc, Dialog* owner) {
  return RunModal(dialogTemplate, proc, owner ? static_cast<QWidget*>(owner->window()) : nullptr);
}

int RunModal(const DialogTemplate& dialogTemplate, DialogProc& proc) {
  return RunModal(dialogTemplate, proc, static_cast<QWidget*>(nullptr));
}

int RunModalWindow(QDialog& window, std::string_view scriptKey) {
  ScriptedUser* user = ScriptedUser::active();
  if (user == nullptr) {
    const int result = window.exec();
    GiveBackKeyboard(window.parentWidget());
    return result;
  }

  bool finished = false;
  const QMetaObject::Connection watch =
      QObject::connect(&window, &QDialog::finished, [&finished] { finished = true; });
  window.show();
  const std::string key(scriptKey);
  if (!user->runWindowScript(key, window)) {
    user->problem("no script for window " + key + ", which stayed open");
  } else if (!finished) {
    user->problem("window " + key + " was left open by its script");
  }
  if (!finished) window.close();
  if (!finished) window.done(0);
  QObject::disconnect(watch);
  window.hide();
  return window.result();
}

}  // namespace credora::platform
