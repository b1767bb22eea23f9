// Which task each button of the main dialog opens, and whether the admin gate guards it.
#pragma once

#include <span>

#include "platform/dialog.h"

namespace credora::app {

struct TaskButton {
  int button;
  bool adminGate;
  void (*run)(platform::Dialog& mainDialog);  // the task dialog, owned by the main dialog
};

std::span<const TaskButton> TaskButtons();

}  // namespace credora::app
