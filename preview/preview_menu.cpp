#include "preview/preview_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>

#include "preview/preview_commands.h"
#include "preview/preview_images.h"

namespace credora::preview {

namespace {

// Never destroyed as a static: the menus go with the application object, which may be
// destroyed after static objects are.
PreviewMenu& Slot() {
  static auto* menu = new PreviewMenu;
  return *menu;
}

// The menus outlive every window; they go with the application object.
void DeleteMenu() {
  PreviewMenu& menu = Slot();
  delete menu.menu;  // owns the submenu, the group and the entries
  menu = PreviewMenu{};
}

void Build(PreviewMenu& built) {
  built.menu = new QMenu();
  built.menu->setObjectName(QStringLiteral("PreviewMenu"));
  built.zoom = new QMenu(built.menu);  // titled by its entry in the table below
  built.zoom->setObjectName(QStringLiteral("ZoomMenu"));
  built.zoomGroup = new QActionGroup(built.menu);
  built.zoomGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  for (const ZoomPreset& preset : kZoomPresets) {
    QAction* action = built.zoom->addAction(QString::fromLatin1(preset.text));
    action->setData(preset.command);
    action->setCheckable(true);
    built.zoomGroup->addAction(action);
    built.actions[preset.command] = action;
  }

  for (const MenuEntry& entry : kMenuEntries) {
    if (entry.command == 0) {
      built.menu->addSeparator();
      continue;
    }
    QAction* action = nullptr;
    if (entry.command == kZoomSubmenu) {
      built.zoom->setTitle(QString::fromLatin1(entry.text));
      action = built.menu->addMenu(built.zoom);
    } else {
      action = built.menu->addAction(QString::fromLatin1(entry.text));
    }
    action->setData(entry.command);
    action->setEnabled(entry.enabled);
    action->setCheckable(entry.checkable);
    built.actions[entry.command] = action;
  }
  for (const MenuIcon& icon : kMenuIcons)
    built.actions[icon.command]->setIcon(PreviewIcon(icon.image));
  qAddPostRoutine(DeleteMenu);
}

}  // namespace

PreviewMenu& Menu() {
  PreviewMenu& menu = Slot();
  if (menu.menu == nullptr && QCoreApplication::instance() != nullptr) Build(menu);
  return menu;
}

QAction* MenuAction(int command) {
  PreviewMenu& menu = Menu();
  const auto it = menu.actions.find(command);
  return it == menu.actions.end() ? nullptr : it->second;
}

void MarkZoomPreset(int command) {
  for (QAction* action : Menu().zoomGroup->actions()) {
    action->setChecked(action->data().toInt() == command);
  }
}

}  // namespace credora::preview
