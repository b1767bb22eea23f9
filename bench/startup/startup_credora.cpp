// The application as it starts (single-instance lock, QApplication, main dialog reading the
// records and painting its picture), ending as soon as the main dialog has been painted.
#include "app/application.h"
#include "shown_clock.h"

int main(int argc, char** argv) {
  credora::app::MainDialogOptions options;
  options.whenShown = PrintShown;
  options.endWhenShown = true;
  return credora::app::RunApplication(argc, argv, options);
}
