// Inside the dialog runtime: the state of one open dialog and the window that shows it.
// Only platform/ includes this header.
#pragma once

#include <QColor>
#include <QDate>
#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <map>
#include <memory>
#include <vector>

#include "platform/dialog.h"
#include "platform/dialog_font.h"

class QEventLoop;

namespace credora::platform {

class TemplateWindow;

struct Dialog::Impl {
  Impl(const DialogTemplate& dialogTemplate, DialogProc& procedure);
  ~Impl();

  const DialogTemplate& tmpl;
  DialogProc& proc;
  Dialog* self = nullptr;
  BaseUnits units{};

  std::map<int, QWidget*> controls;
  std::map<int, int> scrollMaximum;  // the range maximum as it was set
  std::map<int, int> scrollTrack;    // the last thumb position a drag asked for
  std::map<int, std::vector<Align>> listAlign;
  std::map<int, QColor> listBackground;
  std::map<int, std::unique_ptr<RichText>> documents;  // the document of each RichEdit item

  struct Picture {
    QImage image;
    QRect where;
  };
  std::vector<Picture> pictures;

  bool live = false;  // the procedure hears of events only from its init on
  bool ended = false;
  int result = 0;
  bool inExec = false;
  QEventLoop* hiddenLoop = nullptr;
  int scriptedFocus = 0;  // the control a scripted user is working in

  // The procedure's entry points, guarded so that nothing reaches it before init or after end.
  void command(int id);
  void notify(int id, Notify what);
  void scroll(int id, ScrollRequest request, int trackPosition);
  void dateSelected(int id, QDate date);
  void closeBox();
  // Moves a scripted user's focus, telling edit boxes that they lose or gain it.
  void moveScriptedFocus(int id);

  std::unique_ptr<TemplateWindow> window;  // last: destroyed first
};

// The window of a template dialog: routes Escape, Enter and the close box to the procedure and
// paints the dialog's pictures.
class TemplateWindow : public QDialog {
 public:
  TemplateWindow(Dialog::Impl& impl, QWidget* owner);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 public:
  void reject() override;

 private:
  Dialog::Impl& impl_;
};

// Builds the window and every control of the template.
std::unique_ptr<Dialog::Impl> BuildDialog(const DialogTemplate& dialogTemplate, DialogProc& proc,
                                          QWidget* owner);

// Accessible names and descriptions, label buddies and the tab order.
void DescribeControls(Dialog::Impl& impl);

// Gives the keyboard back to the window a closed dialog or message box came from (or, when that
// one is never shown, to the nearest shown window it belongs to): a window manager does not
// always do so itself, least of all when a box and its dialog close one after the other, and
// keystrokes then go nowhere. The window's own focus control takes them again.
void GiveBackKeyboard(QWidget* owner);

// The widget when it is shown, else its nearest shown ancestor; null when none is shown.
QWidget* NearestShown(QWidget* widget);

QString FromEightBit(std::string_view text);
std::string ToEightBit(const QString& text);

}  // namespace credora::platform
