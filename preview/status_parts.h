// A status bar of three parts whose right edges stand at 160 and 320 pixels and at the bar's
// right end. The parts are placed by hand, since a laid-out status bar puts them a few pixels
// off.
#pragma once

#include <QWidget>
#include <array>

class QLabel;

namespace credora::preview {

class StatusParts : public QWidget {
 public:
  static constexpr std::array<int, 2> kPartEdges{160, 320};
  static constexpr int kPartCount = 3;

  explicit StatusParts(QWidget* parent);

  // Empties the part, then shows the text.
  void setPartText(int part, const QString& text);
  QString partText(int part) const;
  // The part's rectangle in the bar.
  QRect partRect(int part) const;

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::array<QLabel*, kPartCount> parts_{};
};

}  // namespace credora::preview
