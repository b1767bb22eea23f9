// The yardstick: a bare Qt Widgets program that shows a small dialog with a label and a button
// and ends as soon as it has been painted, by the same rule as the application.
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "shown_clock.h"

namespace {

class FirstPaint : public QObject {
 public:
  explicit FirstPaint(QDialog& dialog) : dialog_(dialog) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!seen_ && event->type() == QEvent::Paint && watched == &dialog_) {
      seen_ = true;
      QTimer::singleShot(0, &dialog_, [this] {
        PrintShown();
        dialog_.done(0);
      });
    }
    return false;
  }

 private:
  QDialog& dialog_;
  bool seen_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QDialog dialog;
  dialog.setWindowTitle("Bare");
  dialog.resize(352, 294);
  auto* label = new QLabel("Hello", &dialog);
  label->move(10, 10);
  auto* button = new QPushButton("OK", &dialog);
  button->move(10, 40);
  FirstPaint watch(dialog);
  dialog.installEventFilter(&watch);
  dialog.exec();
  return 0;
}
