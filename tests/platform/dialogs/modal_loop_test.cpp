// The desktop path, without the scripted user: the platform's modal loop and real message boxes,
// driven from a timer as a person at the screen would.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "platform/message_box.h"
#include "test_dialog.h"

namespace credora::platform::test {
namespace {

// Waits (in the running loop) for the active modal window, then acts in it once.
void WhenModalAppears(std::function<void(QWidget*)> act) {
  auto* timer = new QTimer;
  auto* clock = new QElapsedTimer;
  clock->start();
  QObject::connect(timer, &QTimer::timeout, [timer, clock, act] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr && clock->elapsed() < 5000) return;
    timer->stop();
    timer->deleteLater();
    delete clock;
    // Act outside the timer slot, which a nested loop would stall.
    QTimer::singleShot(0, [act, modal] { act(modal); });
  });
  timer->start(10);
}

// Waits (in the running loop) until `ready` holds, then acts once.
void WhenReady(std::function<bool()> ready, std::function<void()> act) {
  auto* timer = new QTimer;
  auto* clock = new QElapsedTimer;
  clock->start();
  QObject::connect(timer, &QTimer::timeout, [timer, clock, ready, act] {
    if (!ready() && clock->elapsed() < 5000) return;
    timer->stop();
    timer->deleteLater();
    delete clock;
    QTimer::singleShot(0, act);
  });
  timer->start(10);
}

bool IsModal(const char* objectName) {
  QWidget* modal = QApplication::activeModalWidget();
  return modal != nullptr && modal->objectName() == objectName;
}

TEST(ModalLoop, ADialogIsShownAndEndsWithTheValueItsProcedureGives) {
  RecordingProc proc;
  proc.onCommand = [](Dialog& dialog, int id) {
    if (id != kApply) return false;
    dialog.end(42);
    return true;
  };
  bool wasVisible = false;
  WhenModalAppears([&](QWidget* modal) {
    ASSERT_NE(modal, nullptr);
    wasVisible = modal->isVisible();
    EXPECT_EQ(modal->objectName(), "900");
    modal->findChild<QPushButton*>("107")->click();
  });
  EXPECT_EQ(RunModal(TestTemplate(), proc), 42);
  EXPECT_TRUE(wasVisible);
}

TEST(ModalLoop, TheEscapeKeyAndTheCloseBoxReachTheProcedure) {
  struct Case {
    const char* name;
    std::function<void(QWidget*)> act;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"escape",
       [](QWidget* w) {
         QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QApplication::sendEvent(w, &escape);
       },
       {"init", "command 2", "closing"}},
      {"close box", [](QWidget* w) { w->close(); }, {"init", "closing"}},
  };
  for (const Case& c : cases) {
    RecordingProc proc;
    WhenModalAppears(c.act);
    EXPECT_EQ(RunModal(TestTemplate(), proc), 0);
    // Shown on a screen, the first box takes the focus and says so; only the rest counts here.
    std::erase_if(proc.calls, [](const std::string& call) { return call.starts_with("notify"); });
    EXPECT_EQ(proc.calls, c.expected) << c.name;
  }
}

TEST(ModalLoop, AHiddenDialogRunsWithoutEverBeingShown) {
  RecordingProc proc;
  int shows = 0;
  struct Counter : QObject {
    int* shows;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Show) ++*shows;
      return false;
    }
  } counter;
  counter.shows = &shows;
  proc.onInit = [&](Dialog& dialog) {
    dialog.window()->installEventFilter(&counter);
    QTimer::singleShot(20, [&dialog] { dialog.end(3); });
  };
  EXPECT_EQ(RunModal(HiddenTemplate(), proc), 3);
  EXPECT_EQ(shows, 0);
}

// The box after an update closes and its dialog with it ("Update Logged Successfully" after
// FIND): the dialog that opened that one becomes the active window again, with the keyboard in
// the control that had it, and also after a box that leaves its dialog open.
TEST(ModalLoop, TheKeyboardGoesBackWhereItWasWhenABoxOrADialogCloses) {
  RecordingProc inner;
  inner.onCommand = [](Dialog& dialog, int id) {
    if (id != kIdCancel) return false;
    MessageBox(&dialog, "Update Logged Successfully", kCaption, kMbIconInformation);
    dialog.end(0);
    return true;
  };
  RecordingProc outer;
  QWidget* outerWindow = nullptr;
  QWidget* digits = nullptr;
  outer.onInit = [&](Dialog& dialog) {
    outerWindow = dialog.window();
    digits = dialog.control(kDigitsBox);
  };
  outer.onCommand = [&](Dialog& dialog, int id) {
    if (id == kApply) RunModal(InnerTemplate(), inner, &dialog);
    if (id == kAgree) MessageBox(&dialog, "Please Start a Shift First", kCaption, kMbIconWarning);
    return id == kApply || id == kAgree;
  };
  const auto pressOk = [] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    box->button(QMessageBox::Ok)->click();
  };
  const auto settled = [&] {
    return IsModal("900") && QApplication::activeWindow() == outerWindow;
  };
  struct Seen {
    bool active = false;
    bool focused = false;
  };
  Seen afterDialog;
  Seen afterBox;
  const auto look = [&](Seen& seen) {
    seen.active = QApplication::activeWindow() == outerWindow;
    seen.focused = QApplication::focusWidget() == digits;
  };

  WhenReady(
      [] { return IsModal("900"); },
      [&] {
        digits->setFocus();
        WhenReady(
            [] { return IsModal("950"); },
            [&] {
              WhenReady(
                  [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                  pressOk);
              QApplication::activeModalWidget()->findChild<QPushButton*>("2")->click();
            });
        WhenReady(settled, [&] {
          look(afterDialog);
          WhenReady([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                    pressOk);
          WhenReady(settled, [&] {
            look(afterBox);
            outerWindow->close();
          });
          // The consent box opens a box that leaves its dialog open.
          outerWindow->findChild<QAbstractButton*>(QString::number(kAgree))->click();
        });
        outerWindow->findChild<QPushButton*>(QString::number(kApply))->click();
      });
  RunModal(TestTemplate(), outer);
  EXPECT_TRUE(afterDialog.active);
  EXPECT_TRUE(afterDialog.focused);
  EXPECT_TRUE(afterBox.active);
  EXPECT_TRUE(afterBox.focused);
}

// A button pressed through its accessible action (as from the accessibility bus) returns at
// once; its command, which here opens a message box, runs afterwards as a click's would.
TEST(ModalLoop, AButtonPressedThroughItsAccessibleActionDoesNotWaitForTheBoxItOpens) {
  RecordingProc proc;
  proc.onCommand = [](Dialog& dialog, int id) {
    if (id == kApply) MessageBox(&dialog, "Update Logged Successfully", kCaption, kMbOk);
    return id == kApply;
  };
  std::vector<std::string> beforeReturn;
  WhenModalAppears([&](QWidget* modal) {
    // Ready for the box before the press: were the press to wait for it, it would still close.
    WhenReady([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
              [] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                box->button(QMessageBox::Ok)->click();
                WhenReady([] { return IsModal("900"); },
                          [] { QApplication::activeModalWidget()->close(); });
              });
    QAccessibleInterface* face =
        QAccessible::queryAccessibleInterface(modal->findChild<QPushButton*>("107"));
    ASSERT_NE(face, nullptr);
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    beforeReturn = proc.calls;
  });
  RunModal(TestTemplate(), proc);
  EXPECT_EQ(std::count(beforeReturn.begin(), beforeReturn.end(), "command 107"), 0);
  EXPECT_EQ(std::count(proc.calls.begin(), proc.calls.end(), "command 107"), 1);
}

struct BoxCase {
  unsigned style;
  QMessageBox::StandardButtons buttons;
  QMessageBox::Icon icon;
  QMessageBox::StandardButton press;
  int answer;
};

TEST(ModalLoop, MessageBoxesShowTheirStyleAndReturnTheButtonPressed) {
  const BoxCase cases[] = {
      {kMbIconError, QMessageBox::Ok, QMessageBox::Critical, QMessageBox::Ok, kAnswerOk},
      {kMbIconInformation, QMessageBox::Ok, QMessageBox::Information, QMessageBox::Ok, kAnswerOk},
      {kMbOk, QMessageBox::Ok, QMessageBox::NoIcon, QMessageBox::Ok, kAnswerOk},
      {kMbOkCancel, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoIcon, QMessageBox::Cancel,
       kAnswerCancel},
      {kMbOkCancel | kMbIconWarning, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Warning,
       QMessageBox::Ok, kAnswerOk},
      {kMbYesNo | kMbIconWarning, QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning,
       QMessageBox::Yes, kAnswerYes},
      {kMbYesNo | kMbIconQuestion, QMessageBox::Yes | QMessageBox::No, QMessageBox::Question,
       QMessageBox::No, kAnswerNo},
  };
  for (const BoxCase& c : cases) {
    WhenModalAppears([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->windowTitle(), "Event notification");
      EXPECT_EQ(box->text(), "<Are you sure ?>\nQuit Application");
      EXPECT_EQ(box->textFormat(), Qt::PlainText);
      EXPECT_EQ(box->standardButtons(), c.buttons);
      EXPECT_EQ(box->icon(), c.icon);
      box->button(c.press)->click();
    });
    EXPECT_EQ(MessageBox("<Are you sure ?>\r\nQuit Application", kCaption, c.style), c.answer)
        << std::hex << c.style;
  }
}

TEST(ModalLoop, AnOkCancelBoxClosedWithEscapeAnswersCancel) {
  WhenModalAppears([](QWidget* modal) {
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(modal, &escape);
  });
  EXPECT_EQ(MessageBox("Sure?", kCaption, kMbOkCancel), kAnswerCancel);
}

}  // namespace
}  // namespace credora::platform::test
