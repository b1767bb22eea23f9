// The four templates as built: colours as tabled, every text fits its control, every control
// lies inside its dialog and no two controls a user works with overlap.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <tuple>

#include "platform/scripted_user.h"
#include "resources/branch_setup_template.h"
#include "resources/main_dialog_template.h"
#include "resources/shift_template.h"
#include "resources/stock_control_template.h"

namespace credora::testing {
namespace {

using namespace resources;

const platform::DialogTemplate* const kTemplates[] = {&MainDialogTemplate(), &BranchSetUpTemplate(),
                                                      &StockControlTemplate(), &ShiftTemplate()};

// Builds the dialog and hands it to `check` before it closes.
void Inspect(const platform::DialogTemplate& t, std::function<void(platform::Dialog&)> check) {
  platform::ScriptedUser user;
  user.on(t.id, [&](platform::ScriptContext& c) {
    check(c.dialog());
    c.closeBox();
  });
  platform::DialogProc proc;
  platform::RunModal(t, proc, static_cast<QWidget*>(nullptr));
  EXPECT_TRUE(user.problems().empty());
}

struct Colour {
  int dialog;
  int label;
  QColor text;
};

TEST(Templates, LabelsAreColouredAsTabledOnDarkGrey) {
  const Colour colours[] = {
      {1500, 1501, {255, 200, 0}},  {1500, 1515, {255, 200, 0}},  {1500, 1524, {255, 200, 0}},
      {1500, 1506, {0, 210, 255}},  {1500, 1507, {0, 210, 255}},  {1600, 1601, {255, 0, 0}},
      {1600, 1603, {55, 255, 0}},   {1700, 1701, {20, 190, 190}}, {1700, 1702, {20, 190, 190}},
      {1700, 1703, {255, 50, 255}}, {1700, 1704, {255, 50, 255}},
  };
  for (const platform::DialogTemplate* t : kTemplates) {
    Inspect(*t, [&](platform::Dialog& dialog) {
      for (const platform::ItemTemplate& item : t->items) {
        if (item.kind != platform::ItemKind::Label) continue;
        const QWidget* label = dialog.control(item.id);
        const Colour* listed = nullptr;
        for (const Colour& c : colours) {
          if (c.dialog == t->id && c.label == item.id) listed = &c;
        }
        EXPECT_EQ(label->autoFillBackground(), listed != nullptr) << item.id;
        if (listed == nullptr) continue;
        EXPECT_EQ(label->palette().color(QPalette::WindowText), listed->text) << item.id;
        EXPECT_EQ(label->palette().color(QPalette::Window), QColor(64, 64, 64)) << item.id;
      }
    });
  }
}

// The room a text needs in its control, by the control's own style.
bool Fits(QWidget* control, QString* why) {
  const QRect box = control->geometry();
  if (auto* button = qobject_cast<QPushButton*>(control)) {
    const QSize need = button->sizeHint();
    *why = "button needs " + QString::number(need.width()) + " of " + QString::number(box.width());
    return need.width() <= box.width();
  }
  if (auto* label = qobject_cast<QLabel*>(control)) {
    if (label->text().isEmpty()) return true;
    const int need = label->heightForWidth(box.width());
    *why = "label needs height " + QString::number(need) + " of " + QString::number(box.height());
    return need <= box.height();
  }
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    const int need = edit->fontMetrics().height() + 2;
    *why = "edit needs height " + QString::number(need) + " of " + QString::number(box.height());
    return need <= box.height();
  }
  return true;
}

TEST(Templates, EveryTextFitsItsControl) {
  for (const platform::DialogTemplate* t : kTemplates) {
    Inspect(*t, [&](platform::Dialog& dialog) {
      QList<QWidget*> controls =
          dialog.window()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
      for (QWidget* control : controls) {
        QString why;
        EXPECT_TRUE(Fits(control, &why))
            << t->id << " " << control->objectName().toStdString() << ": " << why.toStdString();
      }
    });
  }
}

TEST(Templates, ControlsLieInsideTheirDialogAndDoNotOverlap) {
  for (const platform::DialogTemplate* t : kTemplates) {
    Inspect(*t, [&](platform::Dialog& dialog) {
      const QRect client = dialog.window()->rect();
      std::vector<QWidget*> solid;
      for (QWidget* control :
           dialog.window()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        EXPECT_TRUE(client.contains(control->geometry()))
            << t->id << " " << control->objectName().toStdString();
        if (!qobject_cast<QGroupBox*>(control)) solid.push_back(control);
      }
      for (std::size_t i = 0; i < solid.size(); ++i) {
        for (std::size_t j = i + 1; j < solid.size(); ++j) {
          EXPECT_FALSE(solid[i]->geometry().intersects(solid[j]->geometry()))
              << t->id << " " << solid[i]->objectName().toStdString() << " overlaps "
              << solid[j]->objectName().toStdString();
        }
      }
    });
  }
}

QString AccessibleName(QWidget* widget) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  return face ? face->text(QAccessible::Name) : QString();
}

TEST(Templates, EveryControlCanBeFoundByWhatTheUserReadsBesideIt) {
  const std::tuple<int, int, const char*> named[] = {
      {1000, kPasswordBox, "Admin Password"},
      {1000, kShiftButton, "Shift Start / End"},
      {1500, kFixedLoanRateBox, "Fixed Loan Rate "},
      {1500, kCompanyNameBox, "Entity / Company Name "},
      {1500, kFacsimileBox, "Facimile Num."},
      {1500, kReceiptCounterBox, "LAST Receipt Number"},
      {1600, kUnitsBox, "UNITS "},
      {1600, kReasonBox, "REASON"},
      {1700, kRepNameBox, "Authorized Rep name :"},
      {1700, kLastRepValue, "Last Shift Rep Name"},
  };
  for (const platform::DialogTemplate* t : kTemplates) {
    Inspect(*t, [&](platform::Dialog& dialog) {
      for (const platform::ItemTemplate& item : t->items) {
        QWidget* control = dialog.control(item.id);
        EXPECT_EQ(control->accessibleDescription(), QString::number(item.id));
        if (item.kind == platform::ItemKind::GroupBox) continue;  // a frame, not a control
        EXPECT_FALSE(AccessibleName(control).isEmpty()) << t->id << " " << item.id;
      }
      for (const auto& [dialogId, id, name] : named) {
        if (dialogId != t->id) continue;
        EXPECT_EQ(AccessibleName(dialog.control(id)), name) << id;
      }
    });
  }
}

TEST(Templates, TheMainPictureStaysClearOfEveryControl) {
  Inspect(MainDialogTemplate(), [](platform::Dialog& dialog) {
    const QRect picture(kMainPictureX, kMainPictureY, kMainPictureWidth, kMainPictureHeight);
    EXPECT_TRUE(dialog.window()->rect().contains(picture));
    for (const platform::ItemTemplate& item : MainDialogTemplate().items) {
      EXPECT_FALSE(dialog.control(item.id)->geometry().intersects(picture)) << item.id;
    }
  });
}

}  // namespace
}  // namespace credora::testing
