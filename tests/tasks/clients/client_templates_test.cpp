// The five client templates as built: labels coloured as tabled (and only those), every text
// fits its control, every control lies inside its dialog, none overlaps another, and the
// account dialog's picture stays clear of the controls.
#include <gtest/gtest.h>

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "platform/scripted_user.h"
#include "resources/account_report_template.h"
#include "resources/account_template.h"
#include "resources/find_template.h"
#include "resources/loan_template.h"
#include "resources/payment_template.h"

namespace credora::testing {
namespace {

using namespace resources;

// Every test but the last two runs each of these five templates through Inspect.
const platform::DialogTemplate* const kTemplates[] = {&account::Template(), &find::Template(),
                                                      &loan::Template(), &payment::Template(),
                                                      &account_report::Template()};

// Opens the template as a real top-level modal dialog, runs the check inside the scripted user's
// callback while it is up, then closes it with the close box so RunModal returns; any problem the
// scripted user recorded fails the test.
void Inspect(const platform::DialogTemplate& t,
             const std::function<void(platform::Dialog&)>& check) {
  platform::ScriptedUser user;
  user.on(t.id, [&](platform::ScriptContext& c) {
    check(c.dialog());
    c.closeBox();
  });
  platform::DialogProc proc;
  platform::RunModal(t, proc, static_cast<QWidget*>(nullptr));
  EXPECT_TRUE(user.problems().empty());
}

// One tabled label: its ID, the expected text colour and the background brush.
struct Colour {
  int label;
  QColor text;
  QColor brush;
};

// The only two background brushes the table uses.
const QColor kDark(64, 64, 64);
const QColor kLight(192, 192, 192);

TEST(ClientTemplates, LabelsAreColouredAsTabled) {
  const Colour colours[] = {
      {1801, {0, 255, 0}, kDark},     {1834, {0, 255, 0}, kDark},
      {1840, {0, 255, 0}, kDark},     {1837, {255, 255, 210}, kDark},
      {1805, {0, 0, 255}, kLight},    {1806, {0, 0, 255}, kLight},
      {1811, {0, 0, 255}, kLight},    {1814, {0, 0, 255}, kLight},
      {1815, {0, 0, 255}, kLight},    {2005, {250, 0, 0}, kDark},
      {2006, {250, 0, 0}, kDark},     {2007, {250, 0, 0}, kDark},
      {2033, {250, 0, 0}, kDark},     {2002, {55, 255, 0}, kDark},
      {2009, {55, 255, 0}, kDark},    {2010, {55, 255, 0}, kDark},
      {2011, {55, 255, 0}, kDark},    {2029, {255, 128, 255}, kDark},
      {2030, {255, 128, 255}, kDark}, {2031, {255, 128, 255}, kDark},
      {2032, {255, 128, 255}, kDark}, {2018, {11, 233, 244}, kDark},
      {2020, {11, 233, 244}, kDark},  {2036, {11, 233, 244}, kDark},
      {2038, {250, 250, 164}, kDark}, {2101, {255, 0, 0}, kDark},
      {2104, {255, 0, 0}, kDark},     {2105, {255, 0, 0}, kDark},
      {2106, {255, 0, 0}, kDark},     {2107, {55, 255, 0}, kDark},
      {2108, {55, 255, 0}, kDark},    {2109, {55, 255, 0}, kDark},
      {2111, {255, 128, 255}, kDark}, {2202, {0, 255, 0}, kDark},
      {2204, {0, 255, 0}, kDark},     {2205, {0, 255, 0}, kDark},
      {2206, {3, 252, 252}, kDark},   {2207, {3, 252, 252}, kDark},
      {2208, {3, 252, 252}, kDark},
  };
  // Checks every label of every template both ways: a tabled label must fill its background with
  // both colours as listed, and any label missing from the table must not fill its background at
  // all.
  for (const platform::DialogTemplate* t : kTemplates) {
    Inspect(*t, [&](platform::Dialog& dialog) {
      for (const platform::ItemTemplate& item : t->items) {
        if (item.kind != platform::ItemKind::Label) continue;
        const QWidget* label = dialog.control(item.id);
        const Colour* listed = nullptr;
        // Scans the whole table without stopping, so if an ID were listed twice the later entry
        // would be the one checked.
        for (const Colour& c : colours) {
          if (c.label == item.id) listed = &c;
        }
        EXPECT_EQ(label->autoFillBackground(), listed != nullptr) << item.id;
        if (listed == nullptr) continue;
        EXPECT_EQ(label->palette().color(QPalette::WindowText), listed->text) << item.id;
        EXPECT_EQ(label->palette().color(QPalette::Window), listed->brush) << item.id;
      }
    });
  }
}

// Judged per control kind: a button's preferred width must fit its box, a non-empty label's height
// at the box width must fit the box height, and an edit needs its font height plus 2 pixels; other
// kinds always pass. The reason is written before each comparison so it is ready for the failure
// message.
bool Fits(QWidget* control, QString* why) {
  const QRect box = control->geometry();
  if (auto* button = qobject_cast<QPushButton*>(control)) {
    *why = "button needs " + QString::number(button->sizeHint().width());
    return button->sizeHint().width() <= box.width();
  }
  if (auto* label = qobject_cast<QLabel*>(control)) {
    if (label->text().isEmpty()) return true;
    const int need = label->heightForWidth(box.width());
    *why = "label needs height " + QString::number(need) + " of " + QString::number(box.height());
    return need <= box.height();
  }
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    *why = "edit needs height " + QString::number(edit->fontMetrics().height() + 2);
    return edit->fontMetrics().height() + 2 <= box.height();
  }
  return true;
}

TEST(ClientTemplates, EveryTextFitsAndNothingOverlaps) {
  for (const platform::DialogTemplate* t : kTemplates) {
    SCOPED_TRACE(t->id);
    Inspect(*t, [&](platform::Dialog& dialog) {
      // The window rect is in the window's own coordinates, the same ones its direct children's
      // geometry uses, so the two compare directly.
      const QRect client = dialog.window()->rect();
      std::vector<QWidget*> solid;
      for (QWidget* control :
           dialog.window()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const std::string name = control->objectName().toStdString();
        QString why;
        EXPECT_TRUE(Fits(control, &why)) << name << ": " << why.toStdString();
        EXPECT_TRUE(client.contains(control->geometry())) << name;
        // Group boxes must still fit and lie inside the dialog but are left out of the overlap
        // check, so controls placed within a frame do not count as overlapping it.
        if (!qobject_cast<QGroupBox*>(control)) solid.push_back(control);
      }
      // Each unordered pair is compared once because j starts after i, so n controls give n(n-1)/2
      // checks, e.g. 4 give 6.
      for (std::size_t i = 0; i < solid.size(); ++i) {
        for (std::size_t j = i + 1; j < solid.size(); ++j) {
          EXPECT_FALSE(solid[i]->geometry().intersects(solid[j]->geometry()))
              << solid[i]->objectName().toStdString() << " overlaps "
              << solid[j]->objectName().toStdString();
        }
      }
    });
  }
}

TEST(ClientTemplates, TheAccountPictureStaysClearOfEveryControl) {
  Inspect(account::Template(), [](platform::Dialog& dialog) {
    // The picture rectangle comes from template constants and must lie inside the dialog and miss
    // every item, labels and group boxes included.
    const QRect picture(account::kPictureX, account::kPictureY, account::kPictureWidth,
                        account::kPictureHeight);
    EXPECT_TRUE(dialog.window()->rect().contains(picture));
    for (const platform::ItemTemplate& item : account::Template().items) {
      EXPECT_FALSE(dialog.control(item.id)->geometry().intersects(picture)) << item.id;
    }
  });
}

TEST(ClientTemplates, TheHistoryListHasItsColumns) {
  Inspect(payment::Template(), [](platform::Dialog& dialog) {
    // The columns are applied to the live list so Inspect also catches any problem doing so; the
    // checks below read the column table itself.
    dialog.setListColumns(payment::kHistoryList, payment::kHistoryColumns);
    const std::vector<std::pair<const char*, int>> expected = {
        {"Invoice #", 60}, {"Installment  ", 90}, {"Balance Owing", 90}, {"Months Left  ", 75}};
    ASSERT_EQ(std::size(payment::kHistoryColumns), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_STREQ(payment::kHistoryColumns[i].heading, expected[i].first);
      EXPECT_EQ(payment::kHistoryColumns[i].widthPixels, expected[i].second);
      // Only the first column is left-aligned; every other one is centred.
      EXPECT_EQ(payment::kHistoryColumns[i].align,
                i == 0 ? platform::Align::Left : platform::Align::Centre);
    }
  });
}

}  // namespace
}  // namespace credora::testing
