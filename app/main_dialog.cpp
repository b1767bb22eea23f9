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

// Ends the dialog once its first show has been painted.
class EndWhenShown : public QObject {
 public:
  explicit EndWhenShown(Dialog& dialog) : QObject(dialog.window()), dialog_(dialog) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched == dialog_.window()) {
      QTimer::singleShot(0, this, [this] { dialog_.end(0); });
    }
    return false;
  }

 private:
  Dialog& dialog_;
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
    dialog.setPicture(LoadPicture(kMainPicture), kMainPictureX, kMainPictureY, kMainPictureWidth,
                      kMainPictureHeight);
    if (options_.endWhenShown) dialog.window()->installEventFilter(new EndWhenShown(dialog));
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
        if (platform::MessageBox(&dialog, kQuitQuestion, platform::kCaption,
                                 platform::kMbYesNo | platform::kMbIconWarning) ==
            platform::kAnswerYes) {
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
  return platform::RunModal(MainDialogTemplate(), proc, static_cast<QWidget*>(nullptr));
}

}  // namespace credora::app
