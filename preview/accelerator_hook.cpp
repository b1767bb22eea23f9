#include "preview/accelerator_hook.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "preview/preview_commands.h"

namespace credora::preview {

AcceleratorHook::AcceleratorHook(std::function<void(int command)> run) : run_(std::move(run)) {
  if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

AcceleratorHook::~AcceleratorHook() {
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

int AcceleratorHook::commandOfKey(QKeyCombination key) {
  // The keypad's keys are the same keys.
  const QKeyCombination plain(key.keyboardModifiers() & ~Qt::KeypadModifier, key.key());
  for (const Accelerator& accelerator : kAccelerators) {
    if (accelerator.key == plain) return accelerator.command;
  }
  return 0;
}

bool AcceleratorHook::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
    const int command = commandOfKey(static_cast<QKeyEvent*>(event)->keyCombination());
    if (command != 0) {
      // A key is seen twice, as a shortcut override and as the press; it acts on the press.
      if (event->type() == QEvent::KeyPress) run_(command);
      event->accept();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace credora::preview
