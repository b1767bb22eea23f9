// The main dialog (template 1000): one button per task, the admin gate, About and quit.
#pragma once

namespace credora::app {

struct MainDialogOptions {
  // Ends the dialog as soon as it has been shown and painted once (the start-up benchmark).
  bool endWhenShown = false;
};

// Runs the main dialog modally without an owner; returns when it has closed.
int RunMainDialog(const MainDialogOptions& options = {});

}  // namespace credora::app
