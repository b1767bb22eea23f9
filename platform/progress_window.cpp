#include "platform/progress_window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProgressDialog>
#include <QRect>
#include <QScreen>
#include <algorithm>

namespace credora::platform {
namespace {

constexpr int kSteps = 1000;  // the bar's range
// The windows are painted, and Cancel is looked at, this often while the work runs.
constexpr qint64 kEventsEveryMilliseconds = 40;

int progressDelay = 500;

QString FromLatin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void SetProgressDelay(int milliseconds) {
  progressDelay = milliseconds;
}

ProgressWindow::ProgressWindow(QWidget* owner, std::string_view caption, std::string_view label)
    : owner_(owner), caption_(FromLatin1(caption)), label_(FromLatin1(label)) {
  clock_.start();
}

ProgressWindow::~ProgressWindow() = default;

void ProgressWindow::stage(double from, double to) {
  from_ = std::clamp(from, 0.0, 1.0);
  to_ = std::clamp(to, from_, 1.0);
}

bool ProgressWindow::step(std::uint64_t done, std::uint64_t total) {
  if (cancelled_) return false;
  const qint64 now = clock_.elapsed();
  if (now - lastEvents_ < kEventsEveryMilliseconds && !(progressDelay == 0 && !dialog_)) {
    return true;
  }
  lastEvents_ = now;
  if (!dialog_ && !finished_ && now >= progressDelay) show();
  if (!dialog_) {
    // Paint, but leave the user's input for after the work: no window is modal yet.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
  }
  const double share =
      total == 0 ? 0.0 : std::min(1.0, static_cast<double>(done) / static_cast<double>(total));
  dialog_->setValue(static_cast<int>((from_ + (to_ - from_) * share) * kSteps));
  // The dialog is modal: only its Cancel button takes input.
  QCoreApplication::processEvents();
  cancelled_ = dialog_->wasCanceled();
  return !cancelled_;
}

void ProgressWindow::finish() {
  finished_ = true;
  dialog_.reset();
}

void ProgressWindow::show() {
  dialog_ = std::make_unique<QProgressDialog>(label_, QStringLiteral("Cancel"), 0, kSteps, owner_);
  dialog_->setObjectName(QStringLiteral("Progress"));
  dialog_->setWindowTitle(caption_);
  dialog_->setWindowModality(Qt::ApplicationModal);
  dialog_->setAutoReset(false);
  dialog_->setAutoClose(false);
  dialog_->setMinimumDuration(0);
  dialog_->setValue(static_cast<int>(from_ * kSteps));
  dialog_->adjustSize();
  // Over the window the user is looking at: the owner may be a hidden window (the document
  // host), so the nearest shown window up its chain, or the middle of the screen.
  const QWidget* shown = owner_ ? owner_->window() : nullptr;
  while (shown && !shown->isVisible()) {
    shown = shown->parentWidget() ? shown->parentWidget()->window() : nullptr;
  }
  QRect frame(QPoint(0, 0), dialog_->size());
  if (shown) {
    frame.moveCenter(shown->frameGeometry().center());
  } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    frame.moveCenter(screen->availableGeometry().center());
  }
  dialog_->move(frame.topLeft());
  dialog_->show();
}

}  // namespace credora::platform
