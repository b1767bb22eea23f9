// The page tip: a click on a page of the preview shows that page's number in a small tip
// window beside the pointer for a moment.
#pragma once

#include <QPoint>
#include <QString>
#include <QTimer>
#include <memory>

class QLabel;
class QWidget;

namespace credora::preview {

class PageTip {
 public:
  static constexpr int kShowMilliseconds = 1600;
  // The tip stands this far right of and below the pointer.
  static constexpr QPoint kOffset{15, 15};

  explicit PageTip(QWidget* owner);  // the page view; the tip ends with it
  ~PageTip();
  PageTip(const PageTip&) = delete;
  PageTip& operator=(const PageTip&) = delete;

  static QString text(int page);  // " Page %i"

  // Shows the page's tip with its corner at the pointer's screen position plus the offset,
  // and starts the timer that hides it. While a tip shows, another click shows nothing: the
  // result is whether this call showed one.
  bool show(int page, QPoint pointerOnScreen);
  // The timer's routine: hides the tip and destroys its window.
  void expire();

  bool showing() const { return window_ != nullptr; }
  // The tip's window while it shows, else null.
  QLabel* window() const { return window_.get(); }
  const QTimer& timer() const { return timer_; }

 private:
  QWidget* owner_;
  std::unique_ptr<QLabel> window_;
  QTimer timer_;
};

}  // namespace credora::preview
