#include "preview/status_parts.h"

#include <QLabel>

namespace credora::preview {

StatusParts::StatusParts(QWidget* parent) : QWidget(parent) {
  for (int i = 0; i < kPartCount; ++i) {
    auto* part = new QLabel(this);
    // No name of its own: a part reads out the text it shows, and follows its every change.
    part->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    parts_[i] = part;
  }
}

void StatusParts::setPartText(int part, const QString& text) {
  if (part < 0 || part >= kPartCount) return;
  parts_[part]->clear();
  parts_[part]->setText(text);
}

QString StatusParts::partText(int part) const {
  if (part < 0 || part >= kPartCount) return {};
  return parts_[part]->text();
}

QRect StatusParts::partRect(int part) const {
  if (part < 0 || part >= kPartCount) return {};
  return parts_[part]->geometry();
}

QSize StatusParts::sizeHint() const {
  return {kPartEdges[1] + 100, fontMetrics().height() + 6};
}

void StatusParts::resizeEvent(QResizeEvent*) {
  const int height = this->height();
  int left = 0;
  for (int i = 0; i < kPartCount; ++i) {
    const int right = i < static_cast<int>(kPartEdges.size()) ? kPartEdges[i] : width();
    parts_[i]->setGeometry(left, 0, std::max(0, right - left), height);
    left = right;
  }
}

}  // namespace credora::preview
