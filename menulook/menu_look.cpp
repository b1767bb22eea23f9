/*
 * Keeps all of the look's state as dynamic properties on the objects it is given: a style tag on
 * each menu, a mark that the menu's show signal is already connected, and a mark on the window.
 * AttachMenuLook only tags and connects. The style itself is switched by ApplyLook each time a
 * menu is about to show, so a tag changed later takes effect at that menu's next showing. All flat
 * menus share the one style object from FlatLookStyle.
 */
#include "menulook/menu_look.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include "menulook/menu_look_style.h"
#include "platform/dialog_font.h"

namespace credora::menulook {

namespace {

// Properties the look keeps on the objects it was given.
constexpr char kTagProperty[] = "menuLookStyle";
constexpr char kHookedProperty[] = "menuLookHooked";
constexpr char kWindowProperty[] = "menuLookAttached";

template <typename Visit>
void ForEachMenu(QMenu* menu, const Visit& visit) {
  // The menu is visited before its submenus, so the walk is depth first from the root given.
  visit(menu);
  for (QAction* action : menu->actions()) {
    if (QMenu* submenu = action->menu()) ForEachMenu(submenu, visit);
  }
}

// Gives the menu the look its tag asks for.
void ApplyLook(QMenu* menu) {
  MenuLookStyle* flat = FlatLookStyle();
  // The font is set only when the flat style is newly put on, not at every showing.
  if (MenuLookTag(menu) == kFlatLook) {
    if (menu->style() != flat) {
      menu->setStyle(flat);
      menu->setFont(MenuFont());
    }
  } else if (menu->style() == flat) {
    // A null style returns the menu to the application's style.
    menu->setStyle(nullptr);
  }
}

}  // namespace

QAction* FindMenuEntry(QMenu* menu, int command) {
  if (menu == nullptr) return nullptr;
  for (QAction* action : menu->actions()) {
    // Separators and entries without data never match, so an entry is found only if its data was
    // set to the command.
    if (!action->isSeparator() && action->data().isValid() && action->data().toInt() == command) {
      return action;
    }
    // Plain entries have no menu; the null check at the top ends that branch at once.
    if (QAction* found = FindMenuEntry(action->menu(), command)) return found;
  }
  return nullptr;
}

void SetMenuIcons(QMenu* menu, const ImageList& images, std::span<const IconPair> pairs) {
  for (const IconPair& pair : pairs) {
    if (QAction* entry = FindMenuEntry(menu, pair.command)) entry->setIcon(images.icon(pair.image));
  }
}

int AddMenuSideBar(QMenu* menu, BarPainter painter, bool divided) {
  auto* look = qobject_cast<LookMenu*>(menu);
  if (look == nullptr) return 0;
  look->setSideBar(painter, divided);
  return 1;
}

int AttachMenuLook(QWidget* window, QMenu* menu, int style) {
  if (window == nullptr || menu == nullptr) return 0;
  window->setProperty(kWindowProperty, true);
  ForEachMenu(menu, [style](QMenu* each) {
    if (MenuLookTag(each) != style) each->setProperty(kTagProperty, style);
    // One hook per menu, however often it is attached.
    if (!each->property(kHookedProperty).toBool()) {
      each->setProperty(kHookedProperty, true);
      // The menu is also the connection's context, so the connection ends when the menu is
      // destroyed.
      QObject::connect(each, &QMenu::aboutToShow, each, [each] { ApplyLook(each); });
    }
  });
  return 1;
}

int MenuLookTag(const QMenu* menu) {
  return menu ? menu->property(kTagProperty).toInt() : 0;
}

bool HasMenuLook(const QWidget* window) {
  return window && window->property(kWindowProperty).toBool();
}

QFont MenuFont() {
  QFont font = platform::DialogFont("Tahoma", 8);
  // Crisp, as menu text has always been: every stroke in the entry's one text colour.
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

MenuLookStyle* FlatLookStyle() {
  static QPointer<MenuLookStyle> style;
  // The application object owns the style, and the QPointer turns null once it is deleted, so a
  // later call makes a new one.
  if (style.isNull()) {
    style = new MenuLookStyle();
    style->setParent(QCoreApplication::instance());
  }
  return style;
}

}  // namespace credora::menulook
