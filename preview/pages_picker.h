// The drop-down of the Several Pages button: a grid of up to 5 x 5 page cells over a caption
// strip. Moving over the grid highlights the first columns x rows cells and names the choice;
// a left click on the grid shows that many columns and rows of pages; a right click, a click
// off the grid or outside the picker, and Escape close it without change. By keyboard, the
// arrow keys highlight (the first press one cell), Enter or Space chooses.
#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

class QMenu;
class QToolButton;

namespace credora::preview {

class PagesPicker : public QWidget {
 public:
  static constexpr int kWidth = 143;
  static constexpr int kHeight = 163;
  static constexpr int kCaptionHeight = 20;  // the strip at the bottom
  static constexpr int kCellSize = 25;
  static constexpr int kCellPitch = 28;
  static constexpr int kFirstCell = 3;  // left and top of the first cell
  static constexpr int kMaxCells = 5;   // across and down

  explicit PagesPicker(QWidget* parent = nullptr);

  // Called with the chosen columns and rows; then the picker closes.
  std::function<void(int columns, int rows)> onChosen;
  // Called once whenever the picker is done, with or without a choice.
  std::function<void()> onClosed;
  // Called with the caption whenever it changes, for what assistive tools read.
  std::function<void(const QString& caption)> onCaptionChanged;

  // Starts afresh: nothing highlighted, the highlight colour taken anew.
  void reset();

  // The highlighted columns and rows, 0 when nothing is.
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  // "Cansel" without a highlight, else " <rows> by <columns> Pages".
  QString captionText() const;
  QColor highlightColour() const { return highlight_; }

  // The client area less the caption strip.
  QRect gridArea() const;
  // The cell in column `column` and row `row` (from 0).
  static QRect cellRect(int column, int row);
  // How many cells reach up to a coordinate in the grid: 1 up to 28, 2 up to 56, ..., else 5.
  static int cellsUpTo(int coordinate);

  QSize sizeHint() const override { return {kWidth, kHeight}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Follows the pointer; true when it is over the grid.
  bool track(const QPoint& at);
  // Highlights `columns` x `rows` (0: nothing) and tells assistive tools the caption.
  void highlight(int columns, int rows);
  void captionChanged();
  void finish(bool choose);

  int columns_ = 0;
  int rows_ = 0;
  bool inside_ = false;
  QColor highlight_;
};

// Gives the drop-down button a popup holding a pages picker that reports its choices to
// `chosen`; the button shows pressed while the picker is open, and the keyboard goes to the
// picker. Alt+Down or F4 on the button drops it down, as the arrow does. Returns the popup.
QMenu* AttachPagesPicker(QToolButton* button, std::function<void(int columns, int rows)> chosen);

// The picker inside the popup of a drop-down button; null when it has none.
PagesPicker* PagesPickerOf(QToolButton* button);

}  // namespace credora::preview
