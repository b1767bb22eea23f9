#include "app/application.h"

#include <QApplication>

#include "app/app_texts.h"
#include "app/documents.h"
#include "platform/single_instance.h"

namespace credora::app {

int RunApplication(int argc, char** argv, const MainDialogOptions& options) {
  // Before anything is shown: a second instance ends at once and silently.
  platform::SingleInstance instance(kApplicationText);
  if (!instance.acquire()) return 0;
  QApplication application(argc, argv);
  InstallDocuments();
  RunMainDialog(options);
  return 0;
}

}  // namespace credora::app
