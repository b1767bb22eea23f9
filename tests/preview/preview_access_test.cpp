// The preview as a screen-reader and keyboard user meets it: every part named, the status
// texts readable, the toolbar reached and pressed from the keyboard, the context menu opened
// from it, and commands pressed through the accessibility bus never holding the bus.
#include <gtest/gtest.h>

#include <QtCore/qtestsupport_core.h>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <string>

#include "platform/scripted_user.h"
#include "preview/go_to_page.h"
#include "preview/page_setup.h"
#include "preview/page_view.h"
#include "preview/preview_commands.h"
#include "preview/preview_menu.h"
#include "preview/print_document.h"
#include "tests/preview/document_fixture.h"
#include "tests/preview/frame_fixture.h"
#include "tests/support/accessible_tree.h"

namespace credora::preview {
namespace {

class PreviewAccessTest : public fixture::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    fixture::WriteRows(text_, 300);
    frame_ = open(text_);
    show(*frame_, {700, 500}, kZoom100);  // both scroll bars show
    ASSERT_EQ(State().pagination.pageCount, 5);
  }

  QToolButton* button(int command) const {
    return qobject_cast<QToolButton*>(
        frame_->toolbar()->widgetForAction(frame_->toolbarAction(command)));
  }

  // Makes the frame the active window, as the window manager does when it opens.
  void activate() {
    frame_->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return frame_->isActiveWindow(); }, 5000));
  }

  // A key pressed and released where the keyboard is.
  void pressKey(QKeyCombination key) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key.key(), key.keyboardModifiers());
    QApplication::sendEvent(target, &release);
    QApplication::processEvents();
  }

  platform::RichText text_;
  std::unique_ptr<PreviewFrame> frame_;
};

TEST_F(PreviewAccessTest, EveryPartIsNamedAndEveryStatusIsReadable) {
  for (const std::string& fault : test::AccessibilityFaults(*frame_)) ADD_FAILURE() << fault;
  const std::pair<int, const char*> buttons[] = {
      {kPrint, "Print"},
      {kPageSetup, "Page Setup"},
      {kSelectionOnly, "Selection Only"},
      {kFirstPage, "First Page"},
      {kGoToPage, "Go to page"},
      {kZoomIn, "Zoom in"},
      {kWholePage, "Whole page"},
      {kSeveralPages, "Several Pages"},
      {kClose, "Close"},
  };
  for (const auto& [command, name] : buttons) {
    EXPECT_EQ(test::AccessibleName(button(command)).toStdString(), name);
  }
  frame_->command(kNextPage);
  EXPECT_EQ(test::AccessibleName(frame_->statusParts()->findChildren<QWidget*>().at(0)),
            " Page 2/5");
}

// A toolbar button pressed through its accessible action returns at once; the command runs
// afterwards, as from a click, and opens its window then.
TEST_F(PreviewAccessTest, APressThroughTheBusReturnsBeforeTheCommandOpensItsWindow) {
  const std::pair<int, const char*> windows[] = {
      {kPrint, kPrintWindowKey},
      {kPageSetup, kPageSetupWindowKey},
  };
  for (const auto& [command, key] : windows) {
    SCOPED_TRACE(key);
    platform::ScriptedUser user;
    bool opened = false;
    user.onWindow(key, [&opened](QDialog& window) {
      opened = true;
      window.done(QDialog::Rejected);
    });
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button(command));
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->actionInterface(), nullptr);
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(opened);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(user.problems().empty());
  }
}

// The Several Pages button's two actions through the bus: Show Menu returns before the picker
// opens (its loop would hold the call), and the picker then stands open under the button.
TEST_F(PreviewAccessTest, TheSeveralPagesPickerOpensAfterTheShowMenuActionReturns) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button(kSeveralPages));
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->text(QAccessible::Name), "Several Pages");
  ASSERT_NE(face->actionInterface(), nullptr);
  const QStringList actions = face->actionInterface()->actionNames();
  EXPECT_TRUE(actions.contains(QAccessibleActionInterface::pressAction()));
  EXPECT_TRUE(actions.contains(QAccessibleActionInterface::showMenuAction()));
  EXPECT_TRUE(actions.contains(QAccessibleActionInterface::setFocusAction()));
  QMenu* popup = button(kSeveralPages)->menu();
  ASSERT_NE(popup, nullptr);
  bool open = false;
  const QMetaObject::Connection closing = QObject::connect(popup, &QMenu::aboutToShow, [&] {
    QTimer::singleShot(0, [&] {
      open = popup->isVisible();
      // Open, the popup is the button's last child, where screen readers look for it.
      const int children = face->childCount();
      EXPECT_TRUE(children > 0 && face->child(children - 1)->object() == popup);
      popup->close();
    });
  });
  face->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
  EXPECT_FALSE(open) << "the call returned before the picker opened";
  for (int i = 0; i < 20 && !open; ++i) QApplication::processEvents();
  QObject::disconnect(closing);
  EXPECT_TRUE(open);
  EXPECT_FALSE(popup->isVisible());
}

// The Go to page dialog, opened from the context menu through the bus, is checked as every
// dialog is.
TEST_F(PreviewAccessTest, TheGoToPageDialogOpensAfterThePressAndCanBeRead) {
  platform::ScriptedUser& user = scriptedUser();
  bool opened = false;
  user.on(kGoToPageDialog, [&](platform::ScriptContext& ctx) {
    opened = true;
    QDialog* window = ctx.dialog().window();
    window->show();
    for (const std::string& fault : test::AccessibilityFaults(*window)) {
      ADD_FAILURE() << fault;
    }
    ctx.closeBox();
  });
  frame_->showContextMenu(frame_->pageView()->keyboardMenuPosition());
  QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(Menu().menu);
  ASSERT_NE(menu, nullptr);
  QAccessibleInterface* entry = nullptr;
  for (int i = 0; i < menu->childCount(); ++i) {
    if (menu->child(i)->text(QAccessible::Name).startsWith("Go to page")) entry = menu->child(i);
  }
  ASSERT_NE(entry, nullptr);
  entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_FALSE(opened);
  QApplication::processEvents();
  EXPECT_TRUE(opened);
  Menu().menu->hide();
}

// From the pages, Tab goes on to the toolbar's buttons; Space and Enter press the focused one;
// the accelerators still act while a button has the keyboard.
TEST_F(PreviewAccessTest, TabReachesTheToolbarWhoseButtonsSpaceAndEnterPress) {
  activate();
  EXPECT_EQ(QApplication::focusWidget(), frame_->pageView());
  pressKey(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), button(kPrint));
  // Disabled buttons are passed over: Selection Only and First and Previous Page on page 1.
  for (const int command : {kPageSetup, kGoToPage, kNextPage, kLastPage, kZoomIn}) {
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), button(command)) << command;
  }
  pressKey(Qt::Key_Space);
  EXPECT_EQ(State().zoomPercent, 150);
  pressKey(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), button(kWholePage));
  pressKey(Qt::Key_Return);
  EXPECT_NE(State().zoomPercent, 150);

  const int shown = State().firstShownPage;
  pressKey(Qt::Key_PageDown);
  EXPECT_GT(State().firstShownPage, shown);
  EXPECT_EQ(QApplication::focusWidget(), button(kWholePage));
  pressKey(Qt::SHIFT | Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), button(kZoomIn));
}

TEST_F(PreviewAccessTest, ShiftF10AndTheMenuKeyOpenTheContextMenuAtTheShownPage) {
  activate();
  const QPoint page = frame_->pageView()->keyboardMenuPosition();
  const QRect view(frame_->pageView()->viewport()->mapToGlobal(QPoint(0, 0)),
                   frame_->pageView()->viewport()->size());
  EXPECT_TRUE(view.contains(page));
  for (const QKeyCombination key : {Qt::SHIFT | Qt::Key_F10, QKeyCombination(Qt::Key_Menu)}) {
    frame_->pageView()->setFocus();
    pressKey(key);
    QMenu* menu = Menu().menu;
    EXPECT_TRUE(menu->isVisible()) << key.key();
    EXPECT_EQ(menu->pos(), page) << key.key();
    menu->hide();
  }
}

}  // namespace
}  // namespace credora::preview
