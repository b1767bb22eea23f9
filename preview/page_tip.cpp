#include "preview/page_tip.h"

#include <QLabel>
#include <QToolTip>

namespace credora::preview {

PageTip::PageTip(QWidget* owner) : owner_(owner) {
  timer_.setSingleShot(true);
  timer_.setInterval(kShowMilliseconds);
  QObject::connect(&timer_, &QTimer::timeout, [this] { expire(); });
}

PageTip::~PageTip() = default;

QString PageTip::text(int page) {
  return QStringLiteral(" Page %1").arg(page);
}

bool PageTip::show(int page, QPoint pointerOnScreen) {
  if (showing()) return false;
  // A window of its own rather than the shared tooltip, which Qt places at its own offset
  // from the pointer and hides when the pointer moves.
  window_ = std::make_unique<QLabel>(owner_, Qt::ToolTip | Qt::BypassGraphicsProxyWidget);
  window_->setObjectName(QStringLiteral("PageTip"));
  window_->setTextFormat(Qt::PlainText);
  window_->setText(text(page));
  window_->setPalette(QToolTip::palette());
  window_->setFont(QToolTip::font());
  window_->setFrameStyle(QFrame::Box | QFrame::Plain);
  window_->setMargin(1);
  window_->adjustSize();
  window_->move(pointerOnScreen + kOffset);
  window_->show();
  timer_.start();
  return true;
}

void PageTip::expire() {
  timer_.stop();
  window_.reset();
}

}  // namespace credora::preview
