// The page view's context menu with its Zoom submenu. Built once per process; its check marks
// and states carry over from one showing of the preview to the next.
#pragma once

#include <map>

class QAction;
class QActionGroup;
class QMenu;

namespace credora::preview {

struct PreviewMenu {
  QMenu* menu = nullptr;
  QMenu* zoom = nullptr;
  QActionGroup* zoomGroup = nullptr;  // the presets, at most one of them marked
  std::map<int, QAction*> actions;    // by command, the presets included
};

// The process's menu, built on first use; null before an application object exists.
PreviewMenu& Menu();

// The entry of a command, or null.
QAction* MenuAction(int command);

// Marks the preset's entry with the radio mark, or none when the command is no preset.
void MarkZoomPreset(int command);

}  // namespace credora::preview
