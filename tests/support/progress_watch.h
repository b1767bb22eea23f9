// What a user sees of long work: every progress dialog that shows while the watch lives, and,
// when asked, a press on its Cancel button as soon as it shows or once it has been painted.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <string>

#include "platform/progress_window.h"

namespace credora::test {

enum class PressCancel { Never, OnShow, AfterPaint };

class ProgressWatch : public QObject {
 public:
  // `delayMilliseconds` is how long work runs before its dialog shows (0: at its first step).
  ProgressWatch(PressCancel press, int delayMilliseconds) : press_(press) {
    platform::SetProgressDelay(delayMilliseconds);
    qApp->installEventFilter(this);
    clock.start();
  }
  ~ProgressWatch() override {
    qApp->removeEventFilter(this);
    platform::SetProgressDelay(500);
  }

  int shown = 0;
  qint64 firstShownAfter = -1;  // milliseconds since the watch began
  int paints = 0;               // of a progress dialog
  std::string caption;
  std::string label;
  bool modal = false;
  QElapsedTimer clock;

  bool eventFilter(QObject* object, QEvent* event) override {
    auto* dialog = qobject_cast<QProgressDialog*>(object);
    if (dialog == nullptr) return false;
    if (event->type() == QEvent::Paint && ++paints == 1 && press_ == PressCancel::AfterPaint) {
      cancel(dialog);
    }
    if (event->type() != QEvent::Show) return false;
    if (shown++ == 0) firstShownAfter = clock.elapsed();
    caption = dialog->windowTitle().toStdString();
    label = dialog->labelText().toStdString();
    modal = dialog->windowModality() == Qt::ApplicationModal;
    if (press_ == PressCancel::OnShow) cancel(dialog);
    return false;
  }

 private:
  // As a click arrives: with the next events the work lets through.
  static void cancel(QProgressDialog* dialog) {
    QTimer::singleShot(0, dialog, [dialog] {
      if (auto* cancel = dialog->findChild<QPushButton*>()) cancel->click();
    });
  }

  PressCancel press_;
};

}  // namespace credora::test
