#include "preview/preview_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <vector>

#include "menulook/colours.h"
#include "menulook/menu_look.h"
#include "platform/rich_text_fonts.h"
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

// The side bar's lettering: "Courier New" (drawn as its stand-in family) with a character cell
// 22 pixels high, semi-bold.
constexpr int kBarFontCellHeight = 22;

QFont SideBarFont() {
  QFont font(platform::FamilyForFace("Courier New"));
  font.setStyleHint(QFont::TypeWriter);
  font.setWeight(QFont::DemiBold);
  // The largest pixel size whose character cell still fits the height.
  int pixels = kBarFontCellHeight;
  for (; pixels > 1; --pixels) {
    font.setPixelSize(pixels);
    if (QFontMetrics(font).height() <= kBarFontCellHeight) break;
  }
  font.setPixelSize(pixels);
  return font;
}

menulook::ImageList MenuImages() {
  std::vector<QImage> images;
  for (int index = 0; index < kImageCount; ++index) images.push_back(PreviewImage(index));
  return menulook::ImageList(std::move(images));
}

void Build(PreviewMenu& built) {
  built.menu = new menulook::LookMenu();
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
  std::vector<menulook::IconPair> icons;
  for (const MenuIcon& icon : kMenuIcons) icons.push_back({icon.command, icon.image});
  menulook::SetMenuIcons(built.menu, MenuImages(), icons);
  menulook::AddMenuSideBar(built.menu, SideBarPainter, true);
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

void AttachPreviewMenuLook(QWidget* frame) {
  menulook::AttachMenuLook(frame, Menu().menu, menulook::kFlatLook);
}

int SideBarPainter(QMenu* menu, QPainter* painter, const QRect* rect) {
  if (menu == nullptr) return 0;
  if (painter == nullptr || rect == nullptr) return kSideBarNoTarget;
  using menulook::SystemColour;
  const QColor menuColour = menulook::SysColour(SystemColour::Menu, menu->palette());
  if (menulook::ScreenDepth() > 8) {
    menulook::FillGradient(*painter, *rect, menulook::LightenColour(128, menuColour), menuColour,
                           false);
  } else {
    painter->fillRect(*rect, menuColour);
  }

  // The text's cell stands on (left, bottom - 3) and runs upwards, its top towards the left.
  const QFont font = SideBarFont();
  painter->save();
  painter->setFont(font);
  painter->setPen(menulook::SysColour(SystemColour::GrayText, menu->palette()));
  painter->translate(rect->left(), rect->top() + rect->height() - 3);
  painter->rotate(-90);
  painter->drawText(0, QFontMetrics(font).ascent(), QStringLiteral("Scrivon"));
  painter->restore();
  return 0;
}

}  // namespace credora::preview
