// Feedback for long work done on the interface thread. Once the work has taken about half a
// second, the toolkit's progress dialog with its Cancel button appears over the owner, modal;
// until the work ends, the windows keep painting. Work that ends sooner shows nothing, and no
// input reaches any window while it runs.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <cstdint>
#include <memory>
#include <string_view>

class QProgressDialog;
class QWidget;

namespace credora::platform {

class ProgressWindow {
 public:
  ProgressWindow(QWidget* owner, std::string_view caption, std::string_view label);
  ~ProgressWindow();
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;

  // The part of the bar, from `from` to `to` (shares of the whole, 0 to 1), that the steps
  // from now on fill.
  void stage(double from, double to);
  // `done` of `total` steps of the current stage (a total of 0: not known). Returns false once
  // the user has pressed Cancel. Cheap to call often: it lets the toolkit work only every few
  // hundredths of a second.
  bool step(std::uint64_t done, std::uint64_t total);
  bool cancelled() const { return cancelled_; }
  // Takes the dialog away for good, before the window the work leads to opens.
  void finish();

 private:
  void show();

  QWidget* owner_;
  QString caption_;
  QString label_;
  QElapsedTimer clock_;
  qint64 lastEvents_ = 0;
  double from_ = 0;
  double to_ = 1;
  bool cancelled_ = false;
  bool finished_ = false;
  std::unique_ptr<QProgressDialog> dialog_;
};

// How long work runs before its progress dialog appears; about half a second unless changed.
// Tests set it to 0 to see the dialog at the first step.
void SetProgressDelay(int milliseconds);

}  // namespace credora::platform
