// Controls by id: the field-width cut, typing habits, notifications, lists, scroll bar and
// calendar, each driven through a real dialog by the scripted user.
#include <gtest/gtest.h>

#include <QAccessible>

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTreeWidget>
#include <algorithm>
#include <optional>

#include "convert/clock.h"
#include "platform/rich_text.h"
#include "platform/scripted_user.h"
#include "test_dialog.h"

namespace credora::platform::test {
namespace {

using Calls = std::vector<std::string>;

// Opens the test dialog, runs `body` in it, and closes it with Escape.
int InTestDialog(RecordingProc& proc, std::function<void(ScriptContext&)> body,
                 ScriptedUser* user = nullptr) {
  // When the caller gives no user, a local one is made and its problems are checked here. Callers
  // that pass their own user check its problems themselves.
  std::optional<ScriptedUser> local;
  if (user == nullptr) local.emplace();
  ScriptedUser& scripted = user ? *user : *local;
  // Runs the body when the test dialog opens. It then presses Escape unless the body already ended
  // the dialog, so RunModal always returns.
  scripted.on(kTestTemplateId, [&](ScriptContext& context) {
    body(context);
    if (!context.dialog().ended()) context.escape();
  });
  const int result = RunModal(TestTemplate(), proc);
  if (user == nullptr) {
    // The message after << is built only if the expectation fails, so front() is read only when
    // problems is not empty.
    EXPECT_TRUE(local->problems().empty()) << local->problems().front();
  }
  return result;
}

struct CutCase {
  const char* stored;
  std::size_t width;
  const char* expected;
};

// The text is cut to at most width - 1 characters. For example, "ABCDEFGHIJ" at width 5 gives
// "ABCD", and widths 1 and 0 give an empty string.
TEST(FieldWidth, TextIsCutToTheFieldWidthLessOne) {
  const CutCase cases[] = {
      {"ABCDEFGHIJ", 5, "ABCD"},
      {"ABCDE", 5, "ABCD"},
      {"ABCD", 5, "ABCD"},
      {"", 5, ""},
      {"X", 1, ""},
      {"X", 0, ""},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 30, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012"},
  };
  RecordingProc proc;
  InTestDialog(proc, [&](ScriptContext& context) {
    for (const CutCase& c : cases) {
      context.dialog().setText(kNameBox, c.stored);
      EXPECT_EQ(context.dialog().text(kNameBox, c.width), c.expected)
          << c.stored << " width " << c.width;
      // Reading without a width returns the full stored text, so the cut only shortens what is
      // returned and leaves the control unchanged.
      EXPECT_EQ(context.dialog().text(kNameBox), c.stored);
    }
  });
}

TEST(FieldWidth, EightBitTextComesBackByteForByte) {
  const std::string latin1 = "CAF\xC9 \xD6L \xFF\xA3";
  RecordingProc proc;
  InTestDialog(proc, [&](ScriptContext& context) {
    context.dialog().setText(kPlainLabel, latin1);
    EXPECT_EQ(context.dialog().text(kPlainLabel), latin1);
    // A cut at width 5 returns the first four bytes, so each eight-bit byte counts as one
    // character and none is converted.
    EXPECT_EQ(context.dialog().text(kPlainLabel, 5), latin1.substr(0, 4));
  });
}

struct TypingCase {
  int box;
  const char* typed;
  const char* stored;
};

TEST(Typing, BoxesApplyTheirRulesToEveryCharacterTyped) {
  // The name box turns letters to capitals, the digits box drops every non-digit, and the secret
  // box keeps exactly what was typed.
  const TypingCase cases[] = {
      {kNameBox, "abc d1", "ABC D1"},
      {kNameBox, "o'neil-smith", "O'NEIL-SMITH"},
      {kNameBox,
       "stra\xDF"
       "e \xE9t\xE9",
       "STRA\xDF"
       "E \xC9T\xC9"},  // sharp s has no capital
      {kNameBox, "", ""},
      {kDigitsBox, "12a3 4-5.6", "123456"},
      {kDigitsBox, "abc", ""},
      {kSecretBox, "8462 x", "8462 x"},
  };
  RecordingProc proc;
  InTestDialog(proc, [&](ScriptContext& context) {
    for (const TypingCase& c : cases) {
      context.type(c.box, "");
      context.type(c.box, c.typed);
      EXPECT_EQ(context.dialog().text(c.box), c.stored) << c.typed;
    }
  });
}

TEST(Typing, RefusedCharactersLeaveTheSelectedTextAsItWas) {
  RecordingProc proc;
  InTestDialog(proc, [&](ScriptContext& context) {
    // Each call replaces the box's selected text. Wholly refused text such as "abc" leaves "123"
    // in place.
    context.type(kDigitsBox, "123");
    context.type(kDigitsBox, "abc");
    EXPECT_EQ(context.dialog().text(kDigitsBox), "123");
    // The refused "x" does not clear the selection, so the "9" still replaces all of "123".
    context.type(kDigitsBox, "x9");
    EXPECT_EQ(context.dialog().text(kDigitsBox), "9");
  });
}

TEST(Typing, APasswordBoxShowsMasksButGivesItsText) {
  RecordingProc proc;
  InTestDialog(proc, [&](ScriptContext& context) {
    context.type(kSecretBox, "8462");
    EXPECT_EQ(context.dialog().text(kSecretBox), "8462");
    // The display shows one mask per character, with none of the typed digits. An empty box shows
    // nothing.
    const std::string shown = context.shown(kSecretBox);
    EXPECT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown.find_first_of("8462"), std::string::npos) << shown;
    EXPECT_EQ(context.shown(kNameBox), "");
  });
}

TEST(Typing, ARightAlignedBoxAlignsRight) {
  RecordingProc proc;
  InTestDialog(proc, [&](ScriptContext& context) {
    auto* digits = qobject_cast<QLineEdit*>(context.dialog().control(kDigitsBox));
    auto* name = qobject_cast<QLineEdit*>(context.dialog().control(kNameBox));
    ASSERT_TRUE(digits && name);
    EXPECT_TRUE(digits->alignment() & Qt::AlignRight);
    EXPECT_TRUE(name->alignment() & Qt::AlignLeft);
  });
}

TEST(Notifications, TypingNotifiesAndOnlyClicksAreCommands) {
  RecordingProc proc;
  InTestDialog(proc, [&](ScriptContext& context) {
    // In the expected calls below, each accepted character gives one change notice. The refused
    // "x" gives focus and killfocus but no change, and only the first tick gives command 106. The
    // "--" marker separates the body's calls from the command 2 and closing that Escape causes.
    context.type(kNameBox, "ab");
    context.type(kDigitsBox, "x");  // refused: no change to tell
    context.tick(kAgree);
    context.tick(kAgree);  // already ticked: no click
    context.click(kApply);
    proc.calls.push_back("--");
  });
  const Calls expected = {
      "init",
      "notify 101 focus",
      "notify 101 change",
      "notify 101 change",
      "notify 101 killfocus",
      "notify 103 focus",
      "notify 103 killfocus",
      "command 106",
      "command 107",
      "--",
      "command 2",
      "closing",
  };
  EXPECT_EQ(proc.calls, expected);
}

// An assistive tool toggles a check box through its accessible action, without a click; the
// dialog hears of it as of a click. The program's own changes are no command.
TEST(Notifications, ACheckBoxToggledByAnAssistiveToolIsACommandButNotOneSetByTheProgram) {
  RecordingProc proc;
  InTestDialog(proc, [&](ScriptContext& context) {
    QAccessibleInterface* face =
        QAccessible::queryAccessibleInterface(context.dialog().control(kAgree));
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->actionInterface(), nullptr);
    const QStringList actions = face->actionInterface()->actionNames();
    ASSERT_FALSE(actions.isEmpty());
    // Runs the box's first accessible action instead of sending a mouse click.
    face->actionInterface()->doAction(actions.first());
    EXPECT_TRUE(context.dialog().checked(kAgree));
    proc.calls.push_back("--");
    // Neither program change adds a call: after "--" only Escape's command 2 and closing follow.
    context.dialog().setChecked(kAgree, false);
    context.dialog().setChecked(kConsent, true);
  });
  EXPECT_EQ(proc.calls, (Calls{"init", "command 106", "--", "command 2", "closing"}));
}

TEST(Notifications, SettingTextFromTheProgramAlsoTellsOfTheChange) {
  RecordingProc proc;
  InTestDialog(proc, [&](ScriptContext& context) {
    // Only the edit box's text change is told, as "notify 103 change". Setting the label's text
    // adds nothing.
    context.dialog().setText(kDigitsBox, "12");
    context.dialog().setText(kPlainLabel, "not an edit box");
  });
  EXPECT_EQ(proc.calls, (Calls{"init", "notify 103 change", "command 2", "closing"}));
}

TEST(Controls, CheckStateAndEnableAreReadAndWrittenById) {
  RecordingProc proc;
  ScriptedUser user;
  InTestDialog(
      proc,
      [&](ScriptContext& context) {
        Dialog& dialog = context.dialog();
        EXPECT_FALSE(dialog.checked(kConsent));
        dialog.setChecked(kConsent, true);
        EXPECT_TRUE(dialog.checked(kConsent));
        dialog.enable(kApply, false);
        EXPECT_FALSE(dialog.enabled(kApply));
        // The scripted user records the click on a disabled button as a problem, so a user of its
        // own is passed in and checked afterwards.
        context.click(kApply);  // a user cannot press it: recorded, not done
        dialog.enable(kApply, true);
        EXPECT_TRUE(dialog.enabled(kApply));
        EXPECT_EQ(dialog.text(kConsent), kConsentText);
        // An unknown id gives empty text and no control.
        EXPECT_EQ(dialog.text(9999), "");
        EXPECT_EQ(dialog.control(9999), nullptr);
      },
      &user);
  EXPECT_EQ(user.problems().size(), 1u);
  EXPECT_EQ(std::count(proc.calls.begin(), proc.calls.end(), "command 107"), 0);
}

struct ListCase {
  std::vector<std::string> added;
  std::vector<std::string> shown;
};

TEST(List, RowsStayInDescendingOrderOfTheirFirstText) {
  // Rows are ordered by comparing their first texts code by code, not as numbers. So "9" comes
  // above "11", which comes above "10". Equal texts both stay.
  const ListCase cases[] = {
      {{"9", "10", "11"}, {"9", "11", "10"}}, {{"10", "9", "100", "11"}, {"9", "11", "100", "10"}},
      {{"B", "a", "C"}, {"a", "C", "B"}},  // character codes: lower case above capitals
      {{"7", "7", "8"}, {"8", "7", "7"}},     {{}, {}},
  };
  const ListColumn columns[] = {{"Invoice", 60, Align::Left}, {"Label", 80, Align::Right}};
  RecordingProc proc;
  InTestDialog(proc, [&](ScriptContext& context) {
    Dialog& dialog = context.dialog();
    dialog.setListColumns(kHistory, columns);
    for (const ListCase& c : cases) {
      dialog.clearList(kHistory);
      for (const std::string& first : c.added) {
        // The returned row index must still address the row just added once sorting has placed it.
        // The second cell's "of" text checks that it followed its row.
        const int row = dialog.addListRow(kHistory, first);
        dialog.setListCell(kHistory, row, 1, "of " + first);
      }
      const auto rows = dialog.listRows(kHistory);
      ASSERT_EQ(rows.size(), c.shown.size());
      for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i], (std::vector<std::string>{c.shown[i], "of " + c.shown[i]}));
      }
    }
  });
}

TEST(List, ColumnsAndItemBackgroundAreAsSet) {
  const ListColumn columns[] = {
      {"Invoice", 60, Align::Left}, {"Balance", 80, Align::Right}, {"Due", 70, Align::Centre}};
  RecordingProc proc;
  InTestDialog(proc, [&](ScriptContext& context) {
    Dialog& dialog = context.dialog();
    dialog.setListColumns(kHistory, columns);
    // The background colour set for the list is expected on an item's cells, checked here in the
    // third column.
    dialog.setListItemBackground(kHistory, 240, 119, 164);
    const int row = dialog.addListRow(kHistory, "41");
    auto* list = qobject_cast<QTreeWidget*>(dialog.control(kHistory));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->columnCount(), 3);
    EXPECT_EQ(list->headerItem()->text(1), "Balance");
    EXPECT_EQ(list->columnWidth(1), 80);
    QTreeWidgetItem* item = list->topLevelItem(row);
    EXPECT_EQ(item->background(2).color(), QColor(240, 119, 164));
    EXPECT_TRUE(item->textAlignment(1) & Qt::AlignRight);
    EXPECT_TRUE(item->textAlignment(2) & Qt::AlignHCenter);
  });
}

struct ScrollCase {
  ScrollRequest request;
  int track;
  int after;  // the position once the procedure has moved the bar
};

// A procedure that moves the bar as a browsing dialog does, from the position before the
// request; positions outside the range change nothing.
void Browse(Dialog& dialog, int id, ScrollRequest request, int track) {
  // Starts from the bar's position before the request, which the scroll-bar test relies on to see
  // the procedure run first.
  int position = dialog.scrollPosition(id);
  switch (request) {
    case ScrollRequest::LineLeft:
      --position;
      break;
    case ScrollRequest::LineRight:
      ++position;
      break;
    case ScrollRequest::PageLeft:
      // A page moves by one, the same as a line.
      position -= 1;
      break;
    case ScrollRequest::PageRight:
      position += 1;
      break;
    case ScrollRequest::ThumbTrack:
    case ScrollRequest::ThumbPosition:
      position = track;
      break;
    case ScrollRequest::ToLeftEnd:
      position = 0;
      break;
    case ScrollRequest::ToRightEnd:
      position = dialog.scrollMaximum(id);
      break;
    case ScrollRequest::EndScroll:
      break;
  }
  // A move past either end is dropped, as with LineRight on a range of 0 to 0.
  if (position < 0 || position > dialog.scrollMaximum(id)) return;
  dialog.setScrollPosition(id, position);
}

TEST(ScrollBar, TheProcedureHearsEachRequestBeforeTheBarMoves) {
  // Every case starts at 2 in a range of 0 to 4. ToRightEnd ends at 4, the thumb cases end at
  // their track value, and EndScroll leaves 2.
  const ScrollCase cases[] = {
      {ScrollRequest::LineRight, 0, 3},  {ScrollRequest::LineLeft, 0, 1},
      {ScrollRequest::PageRight, 0, 3},  {ScrollRequest::PageLeft, 0, 1},
      {ScrollRequest::ToRightEnd, 0, 4}, {ScrollRequest::ToLeftEnd, 0, 0},
      {ScrollRequest::ThumbTrack, 4, 4}, {ScrollRequest::ThumbPosition, 1, 1},
      {ScrollRequest::EndScroll, 0, 2},
  };
  for (const ScrollCase& c : cases) {
    RecordingProc proc;
    // -1 shows whether the procedure was called at all. Reading 2 shows it was called before the
    // bar left its starting place.
    int seenBefore = -1;
    proc.onScroll = [&](Dialog& dialog, int id, ScrollRequest request, int track) {
      seenBefore = dialog.scrollPosition(id);
      Browse(dialog, id, request, track);
    };
    InTestDialog(proc, [&](ScriptContext& context) {
      context.dialog().setScrollRange(kBrowseBar, 0, 4, 1);
      context.dialog().setScrollPosition(kBrowseBar, 2);
      context.scroll(kBrowseBar, c.request, c.track);
      EXPECT_EQ(seenBefore, 2) << RequestName(c.request);
      EXPECT_EQ(context.dialog().scrollPosition(kBrowseBar), c.after) << RequestName(c.request);
    });
  }
}

TEST(ScrollBar, ABarStaysPutWhenTheProcedureDoesNotMoveIt) {
  // No scroll procedure is set, so nothing moves the bar. Each request, including a thumb track to
  // 3, leaves it at 2.
  const ScrollRequest requests[] = {ScrollRequest::LineRight, ScrollRequest::LineLeft,
                                    ScrollRequest::PageRight, ScrollRequest::ToRightEnd,
                                    ScrollRequest::ToLeftEnd, ScrollRequest::ThumbTrack};
  RecordingProc proc;
  InTestDialog(proc, [&](ScriptContext& context) {
    context.dialog().setScrollRange(kBrowseBar, 0, 4, 1);
    context.dialog().setScrollPosition(kBrowseBar, 2);
    for (ScrollRequest request : requests) {
      context.scroll(kBrowseBar, request, 3);
      EXPECT_EQ(context.dialog().scrollPosition(kBrowseBar), 2) << RequestName(request);
    }
  });
}

TEST(ScrollBar, RangeAtTheEndsAndWithAPage) {
  RecordingProc proc;
  proc.onScroll = Browse;
  InTestDialog(proc, [&](ScriptContext& context) {
    Dialog& dialog = context.dialog();
    dialog.setScrollRange(kBrowseBar, 0, 0, 1);  // one record: nowhere to go
    context.scroll(kBrowseBar, ScrollRequest::LineRight);
    EXPECT_EQ(dialog.scrollPosition(kBrowseBar), 0);
    dialog.setScrollRange(kBrowseBar, 0, 9, 3);
    EXPECT_EQ(dialog.scrollMaximum(kBrowseBar), 9);
    dialog.setScrollPosition(kBrowseBar, 20);
    // With a page of 3, the position is capped at 9 - 3 + 1 = 7, while scrollMaximum still reports
    // 9.
    EXPECT_EQ(dialog.scrollPosition(kBrowseBar), 7);  // the last page starts at 7
  });
  // Keeps only the call right after "init": the single scroll request, told at position 0, that
  // Browse then dropped.
  const Calls scrolled(proc.calls.begin() + 1, proc.calls.begin() + 2);
  EXPECT_EQ(scrolled, Calls{"scroll 111 LineRight 0"});
}

// The bar's keys scroll as their arrows point, and the end of a scroll is told when the user
// lets go of such a key. A key that merely ends on the bar (the release of the Tab that brought
// the focus to it) scrolls nothing, so nothing ends: a browsing dialog would otherwise show its
// record again over what was typed.
TEST(ScrollBar, TheBarsKeysScrollAsTheyPointAndOnlyTheyEndAScroll) {
  struct KeyCase {
    Qt::Key key;
    const char* request;  // nullptr: the bar does not scroll with this key
    int after;            // the position once the procedure has moved the bar from 2
  };
  const KeyCase cases[] = {
      {Qt::Key_Right, "LineRight", 3},    {Qt::Key_Left, "LineLeft", 1},
      {Qt::Key_Down, "LineRight", 3},     {Qt::Key_Up, "LineLeft", 1},
      {Qt::Key_PageDown, "PageRight", 3}, {Qt::Key_PageUp, "PageLeft", 1},
      {Qt::Key_End, "ToRightEnd", 4},     {Qt::Key_Home, "ToLeftEnd", 0},
      {Qt::Key_Tab, nullptr, 2},          {Qt::Key_Backtab, nullptr, 2},
      {Qt::Key_Shift, nullptr, 2},        {Qt::Key_A, nullptr, 2},
  };
  for (const KeyCase& c : cases) {
    RecordingProc proc;
    proc.onScroll = Browse;
    InTestDialog(proc, [&](ScriptContext& context) {
      Dialog& dialog = context.dialog();
      dialog.setScrollRange(kBrowseBar, 0, 4, 1);
      dialog.setScrollPosition(kBrowseBar, 2);
      QWidget* bar = dialog.control(kBrowseBar);
      // Clears the setup's calls so only the key's calls are compared.
      proc.calls.clear();
      QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
      QKeyEvent release(QEvent::KeyRelease, c.key, Qt::NoModifier);
      // Keys that do not scroll send only a release, like the release of a Tab pressed on another
      // control.
      if (c.request) QCoreApplication::sendEvent(bar, &press);
      QCoreApplication::sendEvent(bar, &release);
      const std::string position = std::to_string(c.after);
      // A scrolling key gives its request and then EndScroll. Both are told at the position the
      // procedure has already moved to.
      const Calls expected = c.request
                                 ? Calls{"scroll 111 " + std::string(c.request) + " " + position,
                                         "scroll 111 EndScroll " + position}
                                 : Calls{};
      EXPECT_EQ(proc.calls, expected) << c.key;
      EXPECT_EQ(dialog.scrollPosition(kBrowseBar), c.after) << c.key;
    });
  }
}

// Dragging the thumb tells where it is asked to go, and letting go tells the last place asked
// for in this drag; a thumb pressed and let go without moving stays where it stands, whatever
// an earlier drag asked for. The procedure moving the bar itself is no request of the user's.
TEST(ScrollBar, TheThumbIsLetGoWhereThisDragLeftIt) {
  RecordingProc proc;
  proc.onScroll = Browse;
  InTestDialog(proc, [&](ScriptContext& context) {
    Dialog& dialog = context.dialog();
    dialog.setScrollRange(kBrowseBar, 0, 4, 1);
    dialog.setScrollPosition(kBrowseBar, 2);
    auto* bar = qobject_cast<QScrollBar*>(dialog.control(kBrowseBar));
    ASSERT_NE(bar, nullptr);
    proc.calls.clear();
    // The drag gives ThumbTrack 3 and, on letting go, ThumbPosition 3. LineLeft then moves from 3
    // to 2.
    bar->setSliderDown(true);  // the thumb is dragged to 3 and let go
    bar->setSliderPosition(3);
    bar->setSliderDown(false);
    context.scroll(kBrowseBar, ScrollRequest::LineLeft);
    // The second press and release does not move the thumb, so it is told as ThumbPosition 2, not
    // the 3 the earlier drag asked for.
    bar->setSliderDown(true);  // pressed and let go where it stands
    bar->setSliderDown(false);
    EXPECT_EQ(proc.calls, (Calls{"scroll 111 ThumbTrack 3", "scroll 111 ThumbPosition 3",
                                 "scroll 111 LineLeft 2", "scroll 111 ThumbPosition 2"}));
    EXPECT_EQ(dialog.scrollPosition(kBrowseBar), 2);
  });
}

TEST(Calendar, APickedDayIsToldAndASetDayIsNot) {
  RecordingProc proc;
  InTestDialog(proc, [&](ScriptContext& context) {
    // Setting the date from the program is not told. Picking one is told as "date 113 2027-1-15",
    // with month and day not zero-padded.
    context.dialog().setCalendarDate(kCalendar, 2026, 10, 6);
    context.pickDate(kCalendar, 2027, 1, 15);
  });
  EXPECT_EQ(proc.calls, (Calls{"init", "date 113 2027-1-15", "command 2", "closing"}));
}

TEST(Calendar, OpensOnTodayAsTheApplicationsClockTellsIt) {
  // The calendar's opening day comes from the application clock, so a fixed clock makes it
  // 2006-10-6 whatever the system date is.
  SetClock(FixedClock({2006, 10, 6, 9, 30, 0}));
  RecordingProc proc;
  QDate shown;
  InTestDialog(proc, [&](ScriptContext& context) {
    auto* calendar = qobject_cast<QCalendarWidget*>(context.dialog().control(kCalendar));
    ASSERT_NE(calendar, nullptr);
    shown = calendar->selectedDate();
  });
  // Restores the clock before the check, so a failure cannot leave the fixed clock in place for
  // later tests.
  SetClock({});
  EXPECT_EQ(shown, QDate(2006, 10, 6));
}

// Digits typed into the calendar open no date editor of their own (which took years such as
// -4714 and closed the whole dialog on Escape): the day changes only by picking, the arrows
// move the selection without telling the procedure, and Enter picks the selected day.
TEST(Calendar, TypedDigitsChangeNothingAndOnlyAPickIsTold) {
  SetClock(FixedClock({2006, 10, 6, 9, 30, 0}));
  RecordingProc proc;
  ScriptedUser user;
  std::vector<QWidget*> opened;
  QDate afterDigits;
  InTestDialog(
      proc,
      [&](ScriptContext& context) {
        auto* calendar = qobject_cast<QCalendarWidget*>(context.dialog().control(kCalendar));
        ASSERT_NE(calendar, nullptr);
        // The window is shown so that keys reach visible widgets, and any editor they opened would
        // become visible to the search below.
        context.dialog().window()->show();
        // Keys go to the focus proxy when the calendar has one, which is the widget that receives
        // keyboard input.
        QWidget* days = calendar->focusProxy() ? calendar->focusProxy() : calendar;
        const auto key = [days](int code, const QString& text = {}) {
          QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
          QCoreApplication::sendEvent(days, &press);
          QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
          QCoreApplication::sendEvent(days, &release);
        };
        // Children present before typing are recorded, so that only widgets the keys opened are
        // collected afterwards.
        const QList<QWidget*> before = calendar->findChildren<QWidget*>();
        proc.calls.clear();
        for (const char digit : std::string("19990101"))
          key(Qt::Key_0 + (digit - '0'), QString(digit));
        // Return picks the day still selected after the digits, which gives the first date call,
        // 2006-10-6.
        key(Qt::Key_Return);
        afterDigits = calendar->selectedDate();
        for (QWidget* child : calendar->findChildren<QWidget*>()) {
          if (child->isVisible() && !before.contains(child)) opened.push_back(child);
        }
        // Right moves the selection to the 7th without a call, and Return then picks it.
        key(Qt::Key_Right);
        key(Qt::Key_Return);
        // Years without four digits cannot be picked.
        context.pickDate(kCalendar, 1, 1, 1);
        EXPECT_EQ(calendar->minimumDate().year(), 1900);
        EXPECT_EQ(calendar->maximumDate(), QDate(9999, 12, 31));
        context.dialog().window()->hide();
        // Drops the notify calls, whose first letter is n, and keeps only the date calls.
        proc.calls.erase(std::remove_if(proc.calls.begin(), proc.calls.end(),
                                        [](const std::string& call) { return call[0] == 'n'; }),
                         proc.calls.end());
        EXPECT_EQ(proc.calls, (Calls{"date 113 2006-10-6", "date 113 2006-10-7"}));
      },
      &user);
  SetClock({});
  EXPECT_EQ(user.problems(), (Calls{"pick date: no such day in control 113 of dialog 900"}));
  // The class name is printed only on failure, when opened has at least one entry.
  EXPECT_TRUE(opened.empty()) << opened.front()->metaObject()->className();
  EXPECT_EQ(afterDigits, QDate(2006, 10, 6));
}

}  // namespace
}  // namespace credora::platform::test

namespace credora::platform::test {
namespace {

TEST(DocumentControl, ARichEditItemHasItsOwnEmptyDocument) {
  RecordingProc proc;
  bool checked = false;
  // Runs while the dialog is initialising. Closing it from here ends RunModal without any scripted
  // handler.
  proc.onInit = [&](Dialog& dialog) {
    RichText* document = dialog.richText(961);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->text(), "");
    // Id 962 has no rich text document, so it gives null.
    EXPECT_EQ(dialog.richText(962), nullptr);
    checked = true;
    dialog.close();
  };
  ScriptedUser user;
  RunModal(HiddenTemplate(), proc);
  EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace credora::platform::test
