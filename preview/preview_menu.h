// The page view's context menu with its Zoom submenu. Built once per process; its check marks
// and states carry over from one showing of the preview to the next. It has the flat menu look
// with pictures and a side bar.
#pragma once

#include <map>

class QAction;
class QActionGroup;
class QMenu;
class QPainter;
class QRect;
class QWidget;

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

// Gives the menu the flat look whenever it shows from this window (the preview frame).
void AttachPreviewMenuLook(QWidget* frame);

// What the side bar's painter returns when asked without a painter or a rectangle; the look
// asks so for the bar's width.
inline constexpr int kSideBarNoTarget = 6;

// Paints the menu's side bar: a ramp from the menu colour lightened halfway to white (at the
// left) to the menu colour, on screens of more than 8 bits per pixel, else the plain menu
// colour; and "Scrivon" in gray text running upwards from the bar's bottom left. Returns 0, also
// without painting when there is no menu; kSideBarNoTarget when the painter or the rectangle is
// missing.
int SideBarPainter(QMenu* menu, QPainter* painter, const QRect* rect);

}  // namespace credora::preview
