// The scripted user and the modal runner: scripts per opening, nested dialogs, message boxes
// answered from the queue and recorded, problems written down.
#include <gtest/gtest.h>

#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <functional>
#include <optional>

#include "platform/message_box.h"
#include "platform/scripted_user.h"
#include "test_dialog.h"

namespace credora::platform::test {
namespace {

using Calls = std::vector<std::string>;

// Counts Show events on whatever it watches; returning false passes every event on unchanged, so
// counting never alters what the dialog does.
class ShowCounter : public QObject {
 public:
  int shows = 0;
  bool eventFilter(QObject* watched, QEvent* event) override {
    (void)watched;
    if (event->type() == QEvent::Show) ++shows;
    return false;
  }
};

TEST(RunModal, ADialogEndedInItsInitIsNeverShownAndRunsNoScript) {
  // The same check runs with and without a ScriptedUser: a dialog ended in init returns its end
  // code and is never shown. When there is a user, the script stays queued, no problem is
  // recorded, and the opening is still listed in openedDialogs.
  for (const bool scripted : {true, false}) {
    RecordingProc proc;
    ShowCounter counter;
    proc.onInit = [&](Dialog& dialog) {
      // The filter is installed during init, before any show could happen, so a later show would
      // be counted.
      dialog.window()->installEventFilter(&counter);
      dialog.end(5);
    };
    // Held in an optional so that only the scripted pass constructs a ScriptedUser, and it lives
    // just for that pass.
    std::optional<ScriptedUser> user;
    if (scripted) {
      user.emplace();
      user->on(kTestTemplateId, [](ScriptContext&) { ADD_FAILURE() << "script ran"; });
    }
    EXPECT_EQ(RunModal(TestTemplate(), proc), 5);
    EXPECT_EQ(counter.shows, 0);
    EXPECT_EQ(proc.calls, Calls{"init"});
    if (scripted) {
      EXPECT_EQ(user->pendingScripts(), 1);
      EXPECT_TRUE(user->problems().empty());
      EXPECT_EQ(user->openedDialogs(), std::vector<int>{kTestTemplateId});
    }
  }
}

// Escape and a click on kIdCancel both reach the procedure as command 2 before closing. The close
// box goes straight to closing. Every case returns 0 and records no problem.
TEST(RunModal, EscapeAsksForIdTwoAndTheCloseBoxClosesWithoutIt) {
  struct Case {
    const char* name;
    std::function<void(ScriptContext&)> act;
    Calls expected;
  };
  const Case cases[] = {
      {"escape", [](ScriptContext& c) { c.escape(); }, {"init", "command 2", "closing"}},
      {"exit button",
       [](ScriptContext& c) { c.click(kIdCancel); },
       {"init", "command 2", "closing"}},
      {"close box", [](ScriptContext& c) { c.closeBox(); }, {"init", "closing"}},
  };
  for (const Case& c : cases) {
    RecordingProc proc;
    ScriptedUser user;
    user.on(kTestTemplateId, c.act);
    EXPECT_EQ(RunModal(TestTemplate(), proc), 0) << c.name;
    EXPECT_EQ(proc.calls, c.expected) << c.name;
    EXPECT_TRUE(user.problems().empty()) << c.name;
  }
}

// Scripts are taken in registration order, and separately for each template id. The second
// TestTemplate opening takes the second script and returns its 9, while the inner script waits for
// an InnerTemplate opening, so seen reads first, second, inner.
TEST(RunModal, ScriptsAreTakenOnePerOpeningInOrder) {
  ScriptedUser user;
  std::vector<std::string> seen;
  user.on(kTestTemplateId, [&](ScriptContext& c) {
    seen.push_back("first");
    c.escape();
  });
  user.on(kInnerTemplateId, [&](ScriptContext& c) {
    seen.push_back("inner");
    c.escape();
  });
  user.on(kTestTemplateId, [&](ScriptContext& c) {
    seen.push_back("second");
    c.dialog().end(9);
  });
  // Each opening gets its own procedure so that the call records are not mixed.
  RecordingProc a, b, c;
  EXPECT_EQ(RunModal(TestTemplate(), a), 0);
  EXPECT_EQ(RunModal(TestTemplate(), b), 9);
  EXPECT_EQ(RunModal(InnerTemplate(), c), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "inner"}));
  EXPECT_EQ(user.pendingScripts(), 0);
  EXPECT_TRUE(user.problems().empty());
}

// Without a script, the problem names dialog 900 and the dialog is closed with no command (init,
// closing, result 0). A script that returns without ending the dialog still ends in closing, with
// one problem containing "left open".
TEST(RunModal, AMissingScriptOrADialogLeftOpenIsAProblemAndTheDialogIsClosed) {
  {
    ScriptedUser user;
    RecordingProc proc;
    EXPECT_EQ(RunModal(TestTemplate(), proc), 0);
    EXPECT_EQ(proc.calls, (Calls{"init", "closing"}));
    ASSERT_EQ(user.problems().size(), 1u);
    EXPECT_NE(user.problems()[0].find("no script for dialog 900"), std::string::npos);
  }
  {
    ScriptedUser user;
    user.on(kTestTemplateId, [](ScriptContext& c) { c.type(kNameBox, "left open"); });
    RecordingProc proc;
    RunModal(TestTemplate(), proc);
    EXPECT_EQ(proc.calls.back(), "closing");
    ASSERT_EQ(user.problems().size(), 1u);
    EXPECT_NE(user.problems()[0].find("left open"), std::string::npos);
  }
}

TEST(RunModal, NestedDialogsRunSynchronouslyInsideTheirOwner) {
  ScriptedUser user;
  RecordingProc outer, inner;
  int innerResult = -1;
  std::string innerText;
  Dialog* innerOwnerSeen = nullptr;
  // The outer procedure makes itself current in init, so the inner init can capture it as the
  // owner before replacing it with the inner dialog.
  outer.onInit = [](Dialog& dialog) { SetCurrentDialog(&dialog); };
  outer.onCommand = [&](Dialog& dialog, int id) {
    if (id != kApply) return false;
    // The outer dialog is passed as owner; RunModal returns only after the inner script ends it
    // with 5, so the label is set within the same click.
    innerResult = RunModal(InnerTemplate(), inner, &dialog);
    dialog.setText(kPlainLabel, innerText);
    return true;
  };
  inner.onInit = [&](Dialog& dialog) {
    innerOwnerSeen = CurrentDialog();
    SetCurrentDialog(&dialog);
  };
  inner.onCommand = [&](Dialog& dialog, int id) {
    if (id != 952) return false;
    innerText = dialog.text(951);
    dialog.end(5);
    return true;
  };
  user.on(kTestTemplateId, [&](ScriptContext& c) {
    c.click(kApply);
    EXPECT_EQ(c.shown(kPlainLabel), "NESTED");
    EXPECT_EQ(CurrentDialog(), nullptr);  // the inner dialog is gone; nothing dangles
    c.dialog().end(7);
  });
  user.on(kInnerTemplateId, [&](ScriptContext& c) {
    // The inner window's parent must be the window of the dialog that was current when the inner
    // one opened.
    EXPECT_EQ(c.dialog().window()->parentWidget(), innerOwnerSeen->window());
    c.type(951, "nested");
    c.click(952);
  });
  EXPECT_EQ(RunModal(TestTemplate(), outer), 7);
  EXPECT_EQ(innerResult, 5);
  // Openings are listed in the order they began, so the outer comes before the inner even though
  // the inner ends first.
  EXPECT_EQ(user.openedDialogs(), (std::vector<int>{kTestTemplateId, kInnerTemplateId}));
  EXPECT_TRUE(user.problems().empty());
}

// One message box call: the style flags passed, the answers queued beforehand, the expected
// return, and whether a problem should be recorded.
struct AnswerCase {
  unsigned style;
  std::vector<int> queued;
  int answer;
  bool problem;
  int left;  // answers still queued afterwards
};

// A box with only one button returns kAnswerOk and takes nothing from the queue, so a queued
// kAnswerYes stays (left 1). A two-button box takes the front answer. An empty queue, or an answer
// the box does not offer, gives kAnswerNo or kAnswerCancel plus a problem.
TEST(MessageBoxes, AnsweredFromTheQueueAndRecorded) {
  const AnswerCase cases[] = {
      {kMbIconError, {}, kAnswerOk, false, 0},
      {kMbIconInformation, {kAnswerYes}, kAnswerOk, false, 1},  // one button takes nothing
      {kMbOk, {}, kAnswerOk, false, 0},
      {kMbOkCancel | kMbIconWarning, {kAnswerOk}, kAnswerOk, false, 0},
      {kMbOkCancel, {kAnswerCancel, kAnswerOk}, kAnswerCancel, false, 1},
      {kMbYesNo | kMbIconWarning, {kAnswerYes}, kAnswerYes, false, 0},
      {kMbYesNo | kMbIconQuestion, {kAnswerNo}, kAnswerNo, false, 0},
      {kMbYesNo | kMbIconWarning, {}, kAnswerNo, true, 0},
      {kMbOkCancel, {}, kAnswerCancel, true, 0},
      {kMbOkCancel, {kAnswerYes}, kAnswerCancel, true, 0},
  };
  for (const AnswerCase& c : cases) {
    ScriptedUser user;
    for (int a : c.queued) user.answer(a);
    // Every call is recorded once, with its text, caption, style and the answer it returned.
    const int got = MessageBox("Are you sure ?\r\nQuit", kCaption, c.style);
    EXPECT_EQ(got, c.answer) << std::hex << c.style;
    EXPECT_EQ(!user.problems().empty(), c.problem) << std::hex << c.style;
    EXPECT_EQ(user.pendingAnswers(), c.left);
    ASSERT_EQ(user.messages().size(), 1u);
    const RecordedMessage& m = user.messages()[0];
    EXPECT_EQ(m.text, "Are you sure ?\r\nQuit");
    EXPECT_EQ(m.caption, "Event notification");
    EXPECT_EQ(m.style, c.style);
    EXPECT_EQ(m.answer, c.answer);
  }
}

struct HelperCase {
  const char* name;
  // Helpers that return nothing are wrapped to return true so all cases share one signature.
  std::function<bool(Dialog&)> show;  // what the helper returned, true for those that return none
  std::vector<int> queued;
  unsigned style;
  bool result;
};

// Each helper runs from the apply command of a live dialog. Refuse uses kMbIconError, Inform
// defaults to kMbIconInformation or takes the given style, and Ask is true for Ok or Yes and false
// for Cancel or No.
TEST(MessageBoxes, TheApplicationsBoxesCarryItsCaptionAndTheirStyle) {
  const HelperCase cases[] = {
      {"refuse",
       [](Dialog& d) {
         Refuse(d, "No");
         return true;
       },
       {},
       kMbIconError,
       true},
      {"inform",
       [](Dialog& d) {
         Inform(d, "No");
         return true;
       },
       {},
       kMbIconInformation,
       true},
      {"inform plainly",
       [](Dialog& d) {
         Inform(d, "No", kMbOk);
         return true;
       },
       {},
       kMbOk,
       true},
      {"warn",
       [](Dialog& d) {
         Inform(d, "No", kMbIconWarning);
         return true;
       },
       {},
       kMbIconWarning,
       true},
      {"ask, ok",
       [](Dialog& d) { return Ask(d, "No", kMbOkCancel); },
       {kAnswerOk},
       kMbOkCancel,
       true},
      {"ask, cancel",
       [](Dialog& d) { return Ask(d, "No", kMbOkCancel | kMbIconWarning); },
       {kAnswerCancel},
       kMbOkCancel | kMbIconWarning,
       false},
      {"ask, yes",
       [](Dialog& d) { return Ask(d, "No", kMbYesNo | kMbIconQuestion); },
       {kAnswerYes},
       kMbYesNo | kMbIconQuestion,
       true},
      {"ask, no", [](Dialog& d) { return Ask(d, "No", kMbYesNo); }, {kAnswerNo}, kMbYesNo, false},
  };
  for (const HelperCase& c : cases) {
    ScriptedUser user;
    for (int a : c.queued) user.answer(a);
    // Starts opposite to the expected value, so the check fails if the helper never ran.
    bool result = !c.result;
    RecordingProc proc;
    proc.onCommand = [&](Dialog& dialog, int id) {
      if (id == kApply) result = c.show(dialog);
      return id == kApply;
    };
    user.on(kTestTemplateId, [](ScriptContext& context) {
      context.click(kApply);
      // Escape ends the dialog after the click, so no left-open problem is added.
      context.escape();
    });
    RunModal(TestTemplate(), proc);
    EXPECT_EQ(result, c.result) << c.name;
    ASSERT_EQ(user.messages().size(), 1u) << c.name;
    EXPECT_EQ(user.messages()[0].caption, "Event notification") << c.name;
    EXPECT_EQ(user.messages()[0].style, c.style) << c.name;
    EXPECT_TRUE(user.problems().empty()) << c.name;
  }
}

TEST(MessageBoxes, BoxesShownFromADialogAreRecordedInOrder) {
  ScriptedUser user;
  // The single queued Cancel makes the first box answer other than Ok, so the error box follows.
  // That box takes no answer, and no problem is raised.
  user.answer(kAnswerCancel);
  RecordingProc proc;
  proc.onCommand = [](Dialog& dialog, int id) {
    if (id != kApply) return false;
    if (MessageBox(&dialog, "Sure?", kCaption, kMbOkCancel) != kAnswerOk) {
      MessageBox(&dialog, "Canceled !", kCaption, kMbIconError);
    }
    return true;
  };
  user.on(kTestTemplateId, [](ScriptContext& c) {
    c.click(kApply);
    c.escape();
  });
  RunModal(TestTemplate(), proc);
  EXPECT_EQ(user.messageTexts(), (std::vector<std::string>{"Sure?", "Canceled !"}));
  EXPECT_TRUE(user.problems().empty());
}

// The observer sees each box as it is shown, before the code that showed it goes on.
TEST(MessageBoxes, AnObserverSeesEachBoxWhileItIsShown) {
  ScriptedUser user;
  std::vector<std::string> seen;
  user.onMessage([&seen](const RecordedMessage& m) { seen.push_back(m.text + "/" + m.caption); });
  user.answer(kAnswerCancel);
  MessageBox("Sure?", kCaption, kMbOkCancel);
  // Because "then" lands between the two entries, the observer must have run inside the first
  // MessageBox call, not afterwards.
  seen.push_back("then");
  MessageBox("Canceled !", kCaption, kMbIconError);
  EXPECT_EQ(seen, (std::vector<std::string>{"Sure?/Event notification", "then",
                                            "Canceled !/Event notification"}));
}

// A window is driven by the script registered under its key. The script sees it visible, done(4)
// becomes the result, and the window ends hidden. A script that leaves it open yields 0 and one
// problem, and a key with no script yields a problem naming the key.
TEST(RunModalWindow, AWindowIsDrivenByTheScriptOfItsKey) {
  {
    ScriptedUser user;
    QDialog window;
    bool visibleDuringScript = false;
    user.onWindow("Print Preview", [&](QDialog& w) {
      visibleDuringScript = w.isVisible();
      w.done(4);
    });
    EXPECT_EQ(RunModalWindow(window, "Print Preview"), 4);
    EXPECT_TRUE(visibleDuringScript);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(user.problems().empty());
  }
  {
    ScriptedUser user;
    QDialog window;
    user.onWindow("Print Preview", [](QDialog&) {});
    EXPECT_EQ(RunModalWindow(window, "Print Preview"), 0);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(user.problems().size(), 1u);
  }
  {
    ScriptedUser user;
    QDialog window;
    RunModalWindow(window, "Page Setup");
    ASSERT_EQ(user.problems().size(), 1u);
    EXPECT_NE(user.problems()[0].find("Page Setup"), std::string::npos);
  }
}

// The handle set in init is the script's dialog while it runs and is null once RunModal returns.
TEST(CurrentDialogHandle, SetByTheDialogAndClearedWhenItIsGone) {
  ScriptedUser user;
  RecordingProc proc;
  proc.onInit = [](Dialog& dialog) { SetCurrentDialog(&dialog); };
  Dialog* during = nullptr;
  user.on(kTestTemplateId, [&](ScriptContext& c) {
    during = CurrentDialog();
    EXPECT_EQ(during, &c.dialog());
    c.escape();
  });
  RunModal(TestTemplate(), proc);
  EXPECT_NE(during, nullptr);
  EXPECT_EQ(CurrentDialog(), nullptr);
}

}  // namespace
}  // namespace credora::platform::test
