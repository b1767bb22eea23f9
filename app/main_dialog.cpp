#include "app/main_dialog.h"

#include <QDialog>
#include <QEvent>
#include <QTimer>

#include "app/about_box.h"
#include "app/admin_gate.h"
#include "app/app_texts.h"
#include "app/task_table.h"
#include "platform/message_box.h"
#include "resources/main_dialog_template.h"
#include "resources/pictures.h"
#include "store/account_file.h"
#include "store/branch_file.h"
#include "store/stock_file.h"

namespace credora::app {
namespace {

using namespace resources;
using platform::Dialog;

// Tells (and possibly ends the dialog) once the dialog's first paint is done.
class WatchFirstPaint : public QObject {
 public:
  WatchFirstPaint(Dialog& dialog, const MainDialogOptions& options)
      : QObject(dialog.window()), dialog_(dialog), options_(options) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!seen_ && event->type() == QEvent::Paint && watched == dialog_.window()) {
      seen_ = true;
      QTimer::singleShot(0, this, [this] {
        if (options_.whenShown) options_.whenShown();
        if (options_.endWhenShown) dialog_.end(0);
      });
    }
    return false;
  }

 private:
  Dialog& dialog_;
  const MainDialogOptions& options_;
  bool seen_ = false;
};

class MainDialogProc : public platform::DialogProc {
 public:
  explicit MainDialogProc(const MainDialogOptions& options) : options_(options) {}

  void init(Dialog& dialog) override {
    platform::SetCurrentDialog(&dialog);
    // Missing files are normal: the records stay zero and the flags clear.
    ReadBranch();
    ReadStock();
    ProbeAccounts();
    dialog.setPicture(kMainPicture, kMainPictureX, kMainPictureY, kMainPictureWidth,
                      kMainPictureHeight);
    if (options_.whenShown || options_.endWhenShown) {
      dialog.window()->installEventFilter(new WatchFirstPaint(dialog, options_));
    }
  }

  void command(Dialog& dialog, int id) override {
    for (const TaskButton& task : TaskButtons()) {
      if (task.button != id) continue;
      if (task.adminGate && !AdminGate(dialog)) return;
      task.run(dialog);
      return;
    }
    switch (id) {
      case kClearButton:
        dialog.setText(kPasswordBox, "");
        return;
      case kAboutButton:
        ShowAboutBox(dialog.window());
        return;
      case platform::kIdCancel:
        if (platform::Ask(dialog, kQuitQuestion, platform::kMbYesNo | platform::kMbIconWarning)) {
          dialog.close();
        }
        return;
      default:
        return;
    }
  }

 private:
  MainDialogOptions options_;
};

}  // namespace

int RunMainDialog(const MainDialogOptions& options) {
  MainDialogProc proc(options);
  return platform::RunModal(MainDialogTemplate(), proc);
}

}  // namespace credora::app
