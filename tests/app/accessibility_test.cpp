// Every dialog as a screen reader meets it, through the accessible interfaces Qt serves on the
// accessibility bus: every control named, each by its own caption, and every value readable as
// it changes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

#include "app/about_box.h"
#include "inspect_template.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/scripted_user.h"
#include "resources/loan_template.h"
#include "resources/shift_template.h"
#include "resources/stock_control_template.h"
#include "tests/support/accessible_tree.h"

namespace credora::test {
namespace {

using platform::ItemKind;
using platform::ItemTemplate;

std::vector<std::string> FaultsOf(platform::Dialog& dialog) {
  dialog.window()->show();
  std::vector<std::string> faults = AccessibilityFaults(*dialog.window());
  dialog.window()->hide();
  return faults;
}

const ItemTemplate* Item(const platform::DialogTemplate& t, int id) {
  const auto found = std::find_if(t.items.begin(), t.items.end(),
                                  [id](const ItemTemplate& item) { return item.id == id; });
  return found != t.items.end() ? &*found : nullptr;
}

// The controls of the dialog named after a label that is not their caption: another frame's
// note, a label across the dialog, or one with another control in between.
std::vector<std::string> BorrowedNames(const platform::DialogTemplate& t,
                                       platform::Dialog& dialog) {
  std::vector<std::string> borrowed;
  const QList<QLabel*> labels =
      dialog.window()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
  for (const ItemTemplate& item : t.items) {
    QWidget* control = dialog.control(item.id);
    const QString name = AccessibleName(control);
    const std::string where = std::to_string(item.id) + " \"" + name.toStdString() + "\"";
    if (item.namedBy != 0) {
      // Named where the template says: the text of the item it names.
      if (name != QString::fromLatin1(Item(t, item.namedBy)->text)) borrowed.push_back(where);
      continue;
    }
    if (item.text != nullptr && name == QString::fromLatin1(item.text)) continue;  // its own
    const bool captioned = std::any_of(labels.begin(), labels.end(), [&](const QLabel* label) {
      return label != control && label->text() == name && CaptionStandsBeside(*label, *control);
    });
    // A box alone in a frame is named by the frame's title.
    const QGroupBox* frame = FrameOf(*control);
    if (captioned || (frame != nullptr && name == frame->title())) continue;
    borrowed.push_back(where);
  }
  return borrowed;
}

TEST(Accessibility, EveryDialogCanBeReadAndWorkedByAScreenReader) {
  for (const platform::DialogTemplate* t : kTemplates) {
    SCOPED_TRACE(t->id);
    Inspect(*t, [&](platform::Dialog& dialog) {
      for (const std::string& fault : FaultsOf(dialog)) ADD_FAILURE() << fault;
      for (const std::string& name : BorrowedNames(*t, dialog)) {
        ADD_FAILURE() << "named after a label that is not its caption: " << name;
      }
    });
  }
}

TEST(Accessibility, TheAboutBoxCanBeRead) {
  platform::ScriptedUser user;
  bool checked = false;
  user.onWindow(app::kAboutScriptKey, [&checked](QDialog& about) {
    about.show();
    for (const std::string& fault : AccessibilityFaults(about)) ADD_FAILURE() << fault;
    checked = true;
    about.accept();
  });
  app::ShowAboutBox(nullptr);
  EXPECT_TRUE(checked);
}

// The program's message boxes are the toolkit's own; they read as their caption, their text
// can be read, and each button is named, for every style the program uses.
TEST(Accessibility, MessageBoxesCanBeRead) {
  const unsigned styles[] = {platform::kMbOk, platform::kMbIconError, platform::kMbIconInformation,
                             platform::kMbOkCancel | platform::kMbIconWarning,
                             platform::kMbYesNo | platform::kMbIconQuestion};
  for (unsigned style : styles) {
    SCOPED_TRACE(style);
    bool checked = false;
    QTimer::singleShot(0, [&checked] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      for (const std::string& fault : AccessibilityFaults(*box)) ADD_FAILURE() << fault;
      EXPECT_EQ(AccessibleName(box), "Event notification");
      bool textRead = false;
      for (const AccessibleControl& control : AccessibleControls(*box)) {
        textRead = textRead ||
                   control.face->text(QAccessible::Name).contains("Please Start a Shift First");
      }
      EXPECT_TRUE(textRead) << "the box's text reaches the screen reader";
      checked = true;
      box->reject();
      if (box->isVisible()) box->buttons().front()->click();
    });
    platform::MessageBox("Please Start a Shift First", "Event notification", style);
    EXPECT_TRUE(checked);
  }
}

// A value reads as its caption, with the figure on screen as its text and value. (That a change
// of the figure is announced needs a live bridge, which an offscreen run lacks: the run on the
// accessibility bus listens for it.)
TEST(Accessibility, AValueIsHeardWithItsCaption) {
  struct Case {
    const platform::DialogTemplate* dialog;
    int id;
    const char* caption;
    const char* shown;
  };
  const Case cases[] = {
      {&resources::ShiftTemplate(), resources::kLastRepValue, "Last Shift Rep Name", "T MOKOENA"},
      {&resources::ShiftTemplate(), resources::kStockOnHandValue, "Stock on Hand", " 2379.50"},
      {&resources::loan::Template(), resources::loan::kTodayValue, "From Today :", "20240131"},
      {&resources::loan::Template(), resources::loan::kAvailableValue,
       "Amount Avail :", " 5000.00"},
      {&resources::loan::Template(), resources::loan::kActiveLoanValue,
       "Client has an Active Loan :", "NO"},
      {&resources::StockControlTemplate(), resources::kUnitsOnHandValue, "Units on Hand",
       " 700.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Inspect(*c.dialog, [&](platform::Dialog& dialog) {
      dialog.setText(c.id, c.shown);
      QAccessibleInterface* face = QAccessible::queryAccessibleInterface(dialog.control(c.id));
      ASSERT_NE(face, nullptr);
      EXPECT_EQ(face->text(QAccessible::Name).toStdString(), c.caption);
      EXPECT_EQ(face->text(QAccessible::Value).toStdString(), c.shown);
      ASSERT_NE(face->textInterface(), nullptr);
      EXPECT_EQ(face->textInterface()->text(0, 100).toStdString(), c.shown);
    });
  }
}

// The calendar of the loan dialog, its grid of days and its arrows, by name.
TEST(Accessibility, TheLoanCalendarIsNamedByTheDateItPicks) {
  Inspect(resources::loan::Template(), [](platform::Dialog& dialog) {
    QWidget* calendar = dialog.control(resources::loan::kCalendar);
    EXPECT_EQ(AccessibleName(calendar), "up to");
    const std::pair<const char*, const char*> parts[] = {
        {"qt_calendar_calendarview", "up to"},
        {"qt_calendar_prevmonth", "Previous month"},
        {"qt_calendar_nextmonth", "Next month"},
    };
    for (const auto& [objectName, name] : parts) {
      QWidget* part = calendar->findChild<QWidget*>(objectName);
      ASSERT_NE(part, nullptr) << objectName;
      EXPECT_EQ(AccessibleName(part), name) << objectName;
    }
  });
}

// The check itself finds each fault it is there for, in a small dialog built by the runtime.
constexpr int kNoteFrame = 10, kNote = 11, kOrphanBox = 12, kCaption = 13, kValue = 14;
constexpr ItemTemplate kFaultyItems[] = {
    {kNoteFrame, ItemKind::GroupBox, "Client", 4, 4, 100, 30},
    {kNote, ItemKind::Label, "NB :Confirm Visually", 10, 16, 90, 10},
    {kOrphanBox, ItemKind::Edit, "", 10, 40, 90, 12},  // below the frame, no caption of its own
    {kCaption, ItemKind::Label, "Amount", 10, 60, 40, 10},
    {kValue, ItemKind::Label, "", 54, 60, 50, 10},  // a value, but not marked as one
};
constexpr platform::DialogTemplate kFaulty{99, "Faulty", 0, 0, 110, 80, 0, kFaultyItems};

TEST(Accessibility, TheCheckFindsEachFaultItIsThereFor) {
  platform::ScriptedUser user;
  user.on(kFaulty.id, [](platform::ScriptContext& c) {
    platform::Dialog& dialog = c.dialog();
    QWidget* box = dialog.control(kOrphanBox);
    QWidget* note = dialog.control(kNote);
    auto* value = qobject_cast<QLabel*>(dialog.control(kValue));
    dialog.window()->show();

    // The box below the frame is left unnamed rather than named after the frame's note.
    std::vector<std::string> faults = AccessibilityFaults(*dialog.window());
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("12 (QLineEdit): no name"), std::string::npos) << faults[0];

    // Named after the note all the same, it borrows an unrelated label's name.
    box->setAccessibleName(QStringLiteral("NB :Confirm Visually"));
    EXPECT_FALSE(CaptionStandsBeside(*qobject_cast<QLabel*>(note), *box));
    EXPECT_TRUE(CaptionStandsBeside(*qobject_cast<QLabel*>(dialog.control(kCaption)), *value));

    // A value given its caption as a fixed name hides the figure it shows.
    value->setAccessibleName(QStringLiteral("Amount"));
    dialog.setText(kValue, " 12.00");
    faults = AccessibilityFaults(*dialog.window());
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("shows \" 12.00\" but a screen reader reads \"Amount\""),
              std::string::npos)
        << faults[0];
    c.closeBox();
  });
  platform::DialogProc proc;
  platform::RunModal(kFaulty, proc);
  EXPECT_TRUE(user.problems().empty());
}

}  // namespace
}  // namespace credora::test
