// The main dialog (template 1000): one button per task, the admin gate, About and quit.
#pragma once

#include <functional>

namespace credora::app {

// For the start-up benchmark only; the application itself takes no options.
struct MainDialogOptions {
  std::function<void()> whenShown;  // called once the dialog has been shown and painted
  bool endWhenShown = false;        // then ends it
};

// Runs the main dialog modally without an owner; returns when it has closed.
int RunMainDialog(const MainDialogOptions& options = {});

}  // namespace credora::app
