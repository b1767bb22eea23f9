// Dialogs written as one procedure each, reading and writing controls by id.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog_template.h"

class QDialog;
class QImage;
class QWidget;

namespace credora::platform {

class RichText;

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;  // every dialog's exit button and the Escape key

enum class Notify { Change, SetFocus, KillFocus };

enum class ScrollRequest {
  LineLeft,
  LineRight,
  PageLeft,
  PageRight,
  ThumbTrack,
  ThumbPosition,
  ToLeftEnd,
  ToRightEnd,
  EndScroll,
};

enum class Align { Left, Centre, Right };

struct ListColumn {
  const char* heading;
  int widthPixels;
  Align align;
};

class Dialog;

// One procedure per dialog. The runtime calls init once, command for button clicks (only the
// click itself, never other notifications) and for Escape (id 2), notify for edit boxes, and
// closes the dialog on the close box (closing, then end with 0).
class DialogProc {
 public:
  virtual ~DialogProc() = default;
  virtual void init(Dialog& dialog);
  virtual void command(Dialog& dialog, int id);  // default: id 2 closes
  virtual void notify(Dialog& dialog, int id, Notify what);
  virtual void scroll(Dialog& dialog, int id, ScrollRequest request, int trackPosition);
  virtual void dateSelected(Dialog& dialog, int id, int year, int month, int day);
  virtual void closing(Dialog& dialog);  // clean-up before the dialog ends
};

class Dialog {
 public:
  struct Impl;
  explicit Dialog(std::unique_ptr<Impl> impl);
  ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  int templateId() const;

  // Text of a control as 8-bit text. With `width`, at most width - 1 characters are taken
  // (the field width including its terminator); a longer text is cut.
  std::string text(int id) const;
  std::string text(int id, std::size_t width) const;
  void setText(int id, std::string_view text);

  bool checked(int id) const;
  void setChecked(int id, bool on);
  void enable(int id, bool on);
  bool enabled(int id) const;

  // Horizontal scroll bar.
  void setScrollRange(int id, int minimum, int maximum, int page);
  int scrollPosition(int id) const;
  void setScrollPosition(int id, int position);
  int scrollMaximum(int id) const;

  // Report-style list: grid lines, kept sorted descending by the first column's text.
  void setListColumns(int id, std::span<const ListColumn> columns);
  void setListItemBackground(int id, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
  void clearList(int id);
  // Adds a row and returns it, so that its other cells can be set.
  int addListRow(int id, std::string_view first);
  void setListCell(int id, int row, int column, std::string_view text);
  // The rows as shown, top to bottom.
  std::vector<std::vector<std::string>> listRows(int id) const;

  // Month calendar selection.
  void setCalendarDate(int id, int year, int month, int day);

  // A picture painted at (x, y) pixels, stretched to width x height and combined with what is
  // beneath it by a bitwise AND, so that white lets the background through.
  void setPicture(const QImage& picture, int x, int y, int width, int height);
  // The same with the program's picture `pictureId` (see platform/pictures.h).
  void setPicture(int pictureId, int x, int y, int width, int height);

  // The document control of a RichEdit item.
  RichText* richText(int id);

  void close();  // closing(), then end(0)
  void end(int result);
  bool ended() const;

  QDialog* window() const;
  QWidget* control(int id) const;

  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

// Builds the dialog, runs init and, unless init ended it, runs it modally: the platform's
// loop, or the scripted user's script in tests. Returns the value the dialog ended with.
int RunModal(const DialogTemplate& dialogTemplate, DialogProc& proc, Dialog* owner);
int RunModal(const DialogTemplate& dialogTemplate, DialogProc& proc, QWidget* owner);
// A dialog without an owner: the first window of the program, or a test's.
int RunModal(const DialogTemplate& dialogTemplate, DialogProc& proc);

// The one shared handle of the dialog being worked on; every task dialog sets it at init.
Dialog* CurrentDialog();
void SetCurrentDialog(Dialog* dialog);

// Runs a window that is not built from a template (the print preview, printer dialogs)
// modally; in tests the scripted user's script registered under `scriptKey` acts in it.
int RunModalWindow(QDialog& window, std::string_view scriptKey);

}  // namespace credora::platform
