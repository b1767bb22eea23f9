// The menu look's operations: pictures for entries by command, a side bar, and attaching the
// flat look to a menu and all its submenus. An entry's command is its action's data.
#pragma once

#include <QFont>
#include <span>

#include "menulook/icons.h"
#include "menulook/look_menu.h"

class QAction;
class QMenu;
class QWidget;

namespace credora::menulook {

class MenuLookStyle;

// The one look this system uses; a menu tagged with another style keeps the plain look.
inline constexpr int kFlatLook = 1;

struct IconPair {
  int command;
  int image;
};

// The entry with this command in the menu or any of its submenus, depth first; null if none.
QAction* FindMenuEntry(QMenu* menu, int command);

// For each pair in order, gives the entry with the command the picture at the index; an index
// outside the list leaves the entry without picture.
void SetMenuIcons(QMenu* menu, const ImageList& images, std::span<const IconPair> pairs);

// Gives the menu a side bar painted by `painter`, parted from the entries by an etched line
// when `divided`. 1 when done, 0 when the menu cannot have one (null or not a LookMenu).
int AddMenuSideBar(QMenu* menu, BarPainter painter, bool divided);

// Tags the menu and every submenu at any depth with the style; each then takes the flat look
// (style kFlatLook) or the plain one (any other) whenever it is about to show. Attaching
// again, to the same window or another, changes only tags that differ. 1 when attached, 0
// when the window or the menu is missing.
int AttachMenuLook(QWidget* window, QMenu* menu, int style);

// The style a menu was tagged with; 0 when never tagged.
int MenuLookTag(const QMenu* menu);

// Whether AttachMenuLook was given this window.
bool HasMenuLook(const QWidget* window);

// The font of menus with the flat look: the desktop's 8-point menu face, drawn by the same
// free family as the dialogs so that entries measure alike everywhere.
QFont MenuFont();

// The flat look itself, made once and gone with the application object.
MenuLookStyle* FlatLookStyle();

}  // namespace credora::menulook
