#include "app/application.h"

#include <QApplication>
#include <QIcon>

#include "app/app_texts.h"
#include "app/documents.h"
#include "app/window_data_folder.h"
#include "platform/single_instance.h"
#include "preview/page_painter.h"

namespace credora::app {
namespace {

// The icon the desktop shows for every window; the desktop file name lets the desktop match
// the windows to the menu entry.
void SetApplicationIcon() {
  QIcon icon;
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
  }
  QApplication::setWindowIcon(icon);
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
}

constexpr int kPreviewPaintBudget = 30;  // milliseconds of text work in one paint

}  // namespace

int RunApplication(int argc, char** argv, const MainDialogOptions& options,
                   const DataFolderStart& folder) {
  // Before anything is shown: a second instance ends at once and silently.
  platform::SingleInstance instance(kApplicationText);
  if (!instance.acquire()) return 0;
  // The command line has been read already; Qt is given only the program's name.
  int qtArgc = argc > 0 ? 1 : 0;
  char* qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
  QApplication application(qtArgc, qtArgv);
  SetApplicationIcon();
  if (!OpenDataFolder(folder.choice, folder.given)) return 1;
  InstallDocuments();
  // A long document's pages whose text was never laid out show as sheets at once and fill in
  // over the next frames, so paging through it never holds the window long.
  preview::SetPaintBudget(kPreviewPaintBudget);
  RunMainDialog(options);
  return 0;
}

}  // namespace credora::app
