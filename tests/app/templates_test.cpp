// The nine dialog templates as built: labels coloured as tabled (and only those), every text
// fits its control, every control lies inside its dialog, no two controls a user works with
// overlap, every control is named by what the user reads beside it, and the pictures stay clear
// of the controls.
#include <gtest/gtest.h>

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextLayout>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "inspect_template.h"
#include "platform/scripted_user.h"
#include "resources/account_report_template.h"
#include "resources/account_template.h"
#include "resources/branch_setup_template.h"
#include "resources/find_template.h"
#include "resources/loan_template.h"
#include "resources/main_dialog_template.h"
#include "resources/payment_template.h"
#include "resources/shift_template.h"
#include "resources/stock_control_template.h"
#include "tests/support/accessible_tree.h"

namespace credora::test {
namespace {

using namespace resources;

// The controls directly in the dialog: what the user sees and works with.
QList<QWidget*> Controls(platform::Dialog& dialog) {
  return dialog.window()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

struct Colour {
  int dialog;
  int label;
  QColor text;
  QColor brush;
};

const QColor kDark(64, 64, 64);
const QColor kLight(192, 192, 192);

TEST(Templates, LabelsAreColouredAsTabled) {
  const Colour colours[] = {
      {1500, 1501, {255, 200, 0}, kDark},   {1500, 1515, {255, 200, 0}, kDark},
      {1500, 1524, {255, 200, 0}, kDark},   {1500, 1506, {0, 210, 255}, kDark},
      {1500, 1507, {0, 210, 255}, kDark},   {1600, 1601, {255, 0, 0}, kDark},
      {1600, 1603, {55, 255, 0}, kDark},    {1700, 1701, {20, 190, 190}, kDark},
      {1700, 1702, {20, 190, 190}, kDark},  {1700, 1703, {255, 50, 255}, kDark},
      {1700, 1704, {255, 50, 255}, kDark},  {1800, 1801, {0, 255, 0}, kDark},
      {1800, 1834, {0, 255, 0}, kDark},     {1800, 1840, {0, 255, 0}, kDark},
      {1800, 1837, {255, 255, 210}, kDark}, {1800, 1805, {0, 0, 255}, kLight},
      {1800, 1806, {0, 0, 255}, kLight},    {1800, 1811, {0, 0, 255}, kLight},
      {1800, 1814, {0, 0, 255}, kLight},    {1800, 1815, {0, 0, 255}, kLight},
      {2000, 2005, {250, 0, 0}, kDark},     {2000, 2006, {250, 0, 0}, kDark},
      {2000, 2007, {250, 0, 0}, kDark},     {2000, 2033, {250, 0, 0}, kDark},
      {2000, 2002, {55, 255, 0}, kDark},    {2000, 2009, {55, 255, 0}, kDark},
      {2000, 2010, {55, 255, 0}, kDark},    {2000, 2011, {55, 255, 0}, kDark},
      {2000, 2029, {255, 128, 255}, kDark}, {2000, 2030, {255, 128, 255}, kDark},
      {2000, 2031, {255, 128, 255}, kDark}, {2000, 2032, {255, 128, 255}, kDark},
      {2000, 2018, {11, 233, 244}, kDark},  {2000, 2020, {11, 233, 244}, kDark},
      {2000, 2036, {11, 233, 244}, kDark},  {2000, 2038, {250, 250, 164}, kDark},
      {2100, 2101, {255, 0, 0}, kDark},     {2100, 2104, {255, 0, 0}, kDark},
      {2100, 2105, {255, 0, 0}, kDark},     {2100, 2106, {255, 0, 0}, kDark},
      {2100, 2107, {55, 255, 0}, kDark},    {2100, 2108, {55, 255, 0}, kDark},
      {2100, 2109, {55, 255, 0}, kDark},    {2100, 2111, {255, 128, 255}, kDark},
      {2200, 2202, {0, 255, 0}, kDark},     {2200, 2204, {0, 255, 0}, kDark},
      {2200, 2205, {0, 255, 0}, kDark},     {2200, 2206, {3, 252, 252}, kDark},
      {2200, 2207, {3, 252, 252}, kDark},   {2200, 2208, {3, 252, 252}, kDark},
  };
  for (const platform::DialogTemplate* t : kTemplates) {
    SCOPED_TRACE(t->id);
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
        EXPECT_EQ(label->palette().color(QPalette::Window), listed->brush) << item.id;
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
      for (QWidget* control : Controls(dialog)) {
        QString why;
        EXPECT_TRUE(Fits(control, &why))
            << t->id << " " << control->objectName().toStdString() << ": " << why.toStdString();
      }
    });
  }
}

// Where a label's text is drawn, in the dialog's coordinates: wrapped at words within the
// label's contents as the label wraps it.
QRect DrawnText(const QLabel& label) {
  const QRect contents = label.contentsRect();
  const int flags = static_cast<int>(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
  return QFontMetrics(label.font())
      .boundingRect(contents, flags, label.text())
      .translated(label.pos());
}

// The lines of a label's text as its width wraps them, each without the blanks it ends in.
QStringList WrappedLines(const QLabel& label) {
  QTextLayout layout(label.text(), label.font());
  QTextOption option;
  option.setWrapMode(label.wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(label.contentsRect().width());
    lines << label.text().mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return lines;
}

TEST(Templates, EveryTextStandsWholeInItsBoxAndClearOfTheOthers) {
  std::map<int, std::set<int>> editHeights;  // by height in units: the heights in pixels
  for (const platform::DialogTemplate* t : kTemplates) {
    SCOPED_TRACE(t->id);
    Inspect(*t, [&](platform::Dialog& dialog) {
      struct Drawn {
        QWidget* control;
        QRect rect;
      };
      std::vector<Drawn> drawn;
      for (QWidget* control : Controls(dialog)) {
        const std::string name = control->objectName().toStdString();
        if (qobject_cast<QGroupBox*>(control) || control->isHidden()) continue;
        auto* label = qobject_cast<QLabel*>(control);
        if (label == nullptr || label->text().isEmpty()) {
          drawn.push_back({control, control->geometry()});
          continue;
        }
        const QRect text = DrawnText(*label);
        const QRect room = label->contentsRect().translated(label->pos());
        EXPECT_TRUE(room.contains(text))
            << name << " \"" << label->text().toStdString() << "\" is cut: needs " << text.width()
            << " x " << text.height() << " of " << room.width() << " x " << room.height();
        for (const QString& line : WrappedLines(*label)) {
          EXPECT_FALSE(line.contains(QStringLiteral("   ")))
              << name << ": a wide gap inside the line \"" << line.toStdString() << "\"";
        }
        drawn.push_back({control, text});
      }
      for (std::size_t i = 0; i < drawn.size(); ++i) {
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
          EXPECT_FALSE(drawn[i].rect.intersects(drawn[j].rect))
              << drawn[i].control->objectName().toStdString() << " runs into "
              << drawn[j].control->objectName().toStdString();
        }
      }
    });
    for (const platform::ItemTemplate& item : t->items) {
      if (item.kind != platform::ItemKind::Edit) continue;
      Inspect(*t, [&](platform::Dialog& dialog) {
        editHeights[item.cy].insert(dialog.control(item.id)->height());
      });
    }
  }
  for (const auto& [units, pixels] : editHeights) {
    EXPECT_EQ(pixels.size(), 1u) << "edit boxes " << units << " units high differ in height";
  }
}

TEST(Templates, ABorderedValueShowsItsBorderOnEverySide) {
  int bordered = 0;
  for (const platform::DialogTemplate* t : kTemplates) {
    Inspect(*t, [&](platform::Dialog& dialog) {
      const QImage shot = dialog.window()->grab().toImage();
      const QColor face = dialog.window()->palette().color(QPalette::Window);
      for (const platform::ItemTemplate& item : t->items) {
        if ((item.style & platform::kBordered) == 0) continue;
        ++bordered;
        QWidget* label = dialog.control(item.id);
        const QColor fill = label->palette().color(QPalette::Window);
        const QRect box = label->geometry();
        const QPoint centre = box.center();
        // Along each side, the outer two lines of pixels: some pixel stands out from both the
        // dialog's face and the value's own fill.
        const std::pair<QPoint, QPoint> sides[] = {
            {{box.left(), centre.y()}, {1, 0}},
            {{box.right(), centre.y()}, {-1, 0}},
            {{centre.x(), box.top()}, {0, 1}},
            {{centre.x(), box.bottom()}, {0, -1}},
        };
        for (const auto& [edge, inward] : sides) {
          bool stands = false;
          for (const QPoint& at : {edge, edge + inward}) {
            const int grey = qGray(shot.pixel(at));
            stands = stands || (std::abs(grey - qGray(face.rgb())) > 40 &&
                                std::abs(grey - qGray(fill.rgb())) > 40);
          }
          EXPECT_TRUE(stands) << t->id << " " << item.id << " at " << edge.x() << "," << edge.y();
        }
      }
    });
  }
  EXPECT_GT(bordered, 0);
}

TEST(Templates, ControlsLieInsideTheirDialogAndDoNotOverlap) {
  for (const platform::DialogTemplate* t : kTemplates) {
    Inspect(*t, [&](platform::Dialog& dialog) {
      const QRect client = dialog.window()->rect();
      std::vector<QWidget*> solid;
      for (QWidget* control : Controls(dialog)) {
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

TEST(Templates, ThePicturesStayClearOfEveryControl) {
  const std::pair<const platform::DialogTemplate*, QRect> pictures[] = {
      {&MainDialogTemplate(),
       {kMainPictureX, kMainPictureY, kMainPictureWidth, kMainPictureHeight}},
      {&account::Template(),
       {account::kPictureX, account::kPictureY, account::kPictureWidth, account::kPictureHeight}},
  };
  for (const auto& [t, picture] : pictures) {
    SCOPED_TRACE(t->id);
    Inspect(*t, [&](platform::Dialog& dialog) {
      EXPECT_TRUE(dialog.window()->rect().contains(picture));
      for (const platform::ItemTemplate& item : t->items) {
        EXPECT_FALSE(dialog.control(item.id)->geometry().intersects(picture)) << item.id;
      }
    });
  }
}

TEST(Templates, ThePaymentHistoryListHasItsColumns) {
  Inspect(payment::Template(), [](platform::Dialog& dialog) {
    dialog.setListColumns(payment::kHistoryList, payment::kHistoryColumns);
    const std::vector<std::pair<const char*, int>> expected = {
        {"Invoice #", 60}, {"Installment  ", 90}, {"Balance Owing", 90}, {"Months Left  ", 75}};
    ASSERT_EQ(std::size(payment::kHistoryColumns), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_STREQ(payment::kHistoryColumns[i].heading, expected[i].first);
      EXPECT_EQ(payment::kHistoryColumns[i].widthPixels, expected[i].second);
      EXPECT_EQ(payment::kHistoryColumns[i].align,
                i == 0 ? platform::Align::Left : platform::Align::Centre);
    }
  });
}

}  // namespace
}  // namespace credora::test
