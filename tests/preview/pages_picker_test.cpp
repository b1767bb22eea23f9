// The pages picker of the Several Pages button: what the pointer highlights, what a click
// chooses, and the zoom and states a choice gives the preview (Letter paper, 96 dots per inch).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <optional>

#include "menulook/colours.h"
#include "preview/pages_picker.h"
#include "preview/preview_commands.h"
#include "preview/preview_images.h"
#include "preview/preview_menu.h"
#include "tests/preview/document_fixture.h"
#include "tests/preview/frame_fixture.h"
#include "tests/support/review_directory.h"

namespace credora::preview {
namespace {

using menulook::SysColour;
using menulook::SystemColour;

void Move(QWidget* target, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(target, &move);
}

void Press(QWidget* target, QPoint at, Qt::MouseButton button) {
  QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), button, button,
                    Qt::NoModifier);
  QApplication::sendEvent(target, &press);
}

void Key(QWidget* target, Qt::Key key) {
  ASSERT_NE(target, nullptr);
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
}

void Leave(QWidget* target) {
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(target, &leave);
}

// The middle of the cell in column `column` and row `row` (from 0).
QPoint CellCentre(int column, int row) {
  return PagesPicker::cellRect(column, row).center();
}

std::string Rgb(const QImage& image, QPoint at) {
  return image.pixelColor(at).name().toStdString();
}

std::string Rgb(const QColor& colour) {
  return colour.name().toStdString();
}

TEST(PagesPicker, CellsReachUpToTheirRightAndBottomEdges) {
  const int cases[][2] = {{0, 1},  {1, 1},  {28, 1},  {29, 2},  {56, 2},  {57, 3},
                          {84, 3}, {85, 4}, {112, 4}, {113, 5}, {142, 5}, {500, 5}};
  for (const auto& c : cases) EXPECT_EQ(PagesPicker::cellsUpTo(c[0]), c[1]) << c[0];
  // Five cells of 25 at a pitch of 28 from (3, 3) fill the 143 x 143 grid area.
  PagesPicker picker;
  EXPECT_EQ(picker.size(), QSize(143, 163));
  EXPECT_EQ(picker.gridArea(), QRect(0, 0, 143, 143));
  EXPECT_EQ(PagesPicker::cellRect(0, 0), QRect(3, 3, 25, 25));
  EXPECT_EQ(PagesPicker::cellRect(4, 4), QRect(115, 115, 25, 25));
}

TEST(PagesPicker, ThePointerHighlightsColumnsAndRowsAndTheCaptionNamesThem) {
  PagesPicker picker;
  picker.show();
  EXPECT_EQ(picker.captionText().toStdString(), "Cansel");
  struct Step {
    const char* name;
    std::optional<QPoint> moveTo;  // none: the pointer leaves the picker
    int columns, rows;
    const char* caption;
  };
  const Step steps[] = {
      {"first cell", QPoint(10, 10), 1, 1, " 1 by 1 Pages"},
      {"rows are named first", QPoint(60, 30), 3, 2, " 2 by 3 Pages"},
      {"an edge belongs to the cell before it", QPoint(28, 57), 1, 3, " 3 by 1 Pages"},
      {"last cell", QPoint(142, 142), 5, 5, " 5 by 5 Pages"},
      {"the caption strip is off the grid", QPoint(70, 150), 0, 0, "Cansel"},
      {"back on the grid", QPoint(70, 100), 3, 4, " 4 by 3 Pages"},
      {"out of the picker", std::nullopt, 0, 0, "Cansel"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    if (step.moveTo) {
      Move(&picker, *step.moveTo);
    } else {
      Leave(&picker);
    }
    EXPECT_EQ(picker.columns(), step.columns);
    EXPECT_EQ(picker.rows(), step.rows);
    EXPECT_EQ(picker.captionText().toStdString(), step.caption);
  }
}

TEST(PagesPicker, HighlightedCellsAreFilledWithTheSelectionColour) {
  for (int depth : {32, 8}) {
    SCOPED_TRACE(depth);
    menulook::SetScreenDepthSource([depth] { return depth; });
    PagesPicker picker;
    picker.show();
    picker.reset();
    const std::string lit = Rgb(menulook::SelectionColour());
    const std::string face = Rgb(SysColour(SystemColour::ButtonFace));
    const std::string shadow = Rgb(SysColour(SystemColour::ButtonShadow));
    ASSERT_NE(lit, face);
    Move(&picker, QPoint(60, 30));
    const QImage image = picker.grab().toImage();
    if (depth == 32) image.save(test::ReviewFile("pages-picker.png"));
    struct Probe {
      const char* what;
      QPoint at;
      std::string colour;
    };
    const Probe probes[] = {
        {"first cell, inside", PagesPicker::cellRect(0, 0).topLeft() + QPoint(1, 1), lit},
        {"third column, second row", PagesPicker::cellRect(2, 1).topLeft() + QPoint(1, 1), lit},
        {"fourth column", PagesPicker::cellRect(3, 0).topLeft() + QPoint(1, 1), face},
        {"third row", PagesPicker::cellRect(0, 2).topLeft() + QPoint(1, 1), face},
        {"a cell's flat edge", PagesPicker::cellRect(0, 0).topLeft(), shadow},
        {"the picker's flat edge", QPoint(0, 80), shadow},
        {"between cells", QPoint(29, 10), face},
        {"the caption strip's etched line", QPoint(70, 143), shadow},
        {"and its lit line", QPoint(70, 144), Rgb(SysColour(SystemColour::ButtonHighlight))},
    };
    for (const Probe& probe : probes) EXPECT_EQ(Rgb(image, probe.at), probe.colour) << probe.what;

    // The blank page stands 4 pixels into every cell (9 spare pixels, 4.5 taken to even).
    const QImage page = PreviewImage(kImageBlankPage);
    for (int row : {0, 4}) {
      const QPoint corner = PagesPicker::cellRect(4, row).topLeft() + QPoint(4, 4);
      for (int y = 0; y < kImageSize; ++y) {
        for (int x = 0; x < kImageSize; ++x) {
          if (qAlpha(page.pixel(x, y)) != 255) continue;
          ASSERT_EQ(image.pixel(corner + QPoint(x, y)), page.pixel(x, y)) << x << "," << y;
        }
      }
    }
    menulook::SetScreenDepthSource({});
  }
}

TEST(PagesPicker, ALeftClickOnTheGridChoosesAnythingElseCancels) {
  struct Case {
    const char* name;
    std::vector<QPoint> moves;
    QPoint pressAt;
    Qt::MouseButton button;
    std::optional<std::pair<int, int>> chosen;
    int closes;
  };
  const Case cases[] = {
      {"left click on a cell",
       {QPoint(60, 30)},
       QPoint(60, 30),
       Qt::LeftButton,
       std::pair{3, 2},
       1},
      {"the click's own cell counts",
       {QPoint(10, 10)},
       QPoint(120, 10),
       Qt::LeftButton,
       std::pair{5, 1},
       1},
      {"left click after leaving the grid",
       {QPoint(60, 30), QPoint(60, 150)},
       QPoint(60, 150),
       Qt::LeftButton,
       std::nullopt,
       1},
      {"right click on a cell", {QPoint(60, 30)}, QPoint(60, 30), Qt::RightButton, std::nullopt, 1},
      {"middle click does nothing",
       {QPoint(60, 30)},
       QPoint(60, 30),
       Qt::MiddleButton,
       std::nullopt,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PagesPicker picker;
    picker.show();
    std::vector<std::pair<int, int>> chosen;
    int closes = 0;
    picker.onChosen = [&chosen](int columns, int rows) { chosen.emplace_back(columns, rows); };
    picker.onClosed = [&closes] { ++closes; };
    for (const QPoint& at : c.moves) Move(&picker, at);
    Press(&picker, c.pressAt, c.button);
    if (c.chosen) {
      ASSERT_EQ(chosen.size(), 1u);
      EXPECT_EQ(chosen.front(), *c.chosen);
    } else {
      EXPECT_TRUE(chosen.empty());
    }
    EXPECT_EQ(closes, c.closes);
  }
}

class PagesPickerFrameTest : public fixture::FrameTest {
 protected:
  // A frame whose client area less its bars and the 16-pixel margin is 1008 x 638 pixels, as
  // a frame of 1024 x 700 with bars of 26 and 20 has it, at 10% to begin with.
  std::unique_ptr<PreviewFrame> OpenSized(platform::RichText& text) {
    auto frame = open(text);
    const int bars = frame->toolbar()->height() + frame->statusParts()->height();
    show(*frame, QSize(1024, 638 + 16 + bars), kZoom10);
    return frame;
  }

  static QToolButton* SeveralPagesButton(PreviewFrame& frame) {
    return qobject_cast<QToolButton*>(
        frame.toolbar()->widgetForAction(frame.toolbarAction(kSeveralPages)));
  }
};

TEST_F(PagesPickerFrameTest, AChoiceFitsThatManyColumnsAndRowsOfPages) {
  platform::RichText text;
  fixture::WriteRows(text, 200);
  auto frame = OpenSized(text);
  const int pageCount = State().pagination.pageCount;
  ASSERT_GE(pageCount, 3);
  PagesPicker* picker = PagesPickerOf(SeveralPagesButton(*frame));
  ASSERT_NE(picker, nullptr);

  // Available 1008 x 638; needed at 100% 848 + 832 per further column and 1088 + 1072 per
  // further row; the zoom is the smaller of the two quotients in percent.
  struct Case {
    int columns, rows;
    int zoom;
    const char* pages;  // the status text, where the page grid is plain
  };
  const Case cases[] = {
      {1, 1, 59, " Page 1-2/%1"},  // Whole page; the frame is wide enough for two
      {2, 1, 59, " Page 1-2/%1"},  // 60 across, still 59 down
      {3, 1, 40, nullptr},        {4, 1, 30, nullptr}, {5, 1, 24, nullptr}, {1, 2, 30, nullptr},
      {2, 2, 30, nullptr},        {3, 3, 20, nullptr}, {5, 5, 12, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
    // From a preset, which marks its entry and bounds the zoom buttons.
    frame->command(c.zoom == 12 ? kZoom500 : kZoom10);
    picker->reset();
    Move(picker, CellCentre(c.columns - 1, c.rows - 1));
    Press(picker, CellCentre(c.columns - 1, c.rows - 1), Qt::LeftButton);
    EXPECT_EQ(State().zoomPercent, c.zoom);
    EXPECT_EQ(partText(*frame, 1), " Zoom: " + std::to_string(c.zoom) + "%");
    EXPECT_TRUE(frame->toolbarAction(kZoomIn)->isEnabled());
    EXPECT_TRUE(frame->toolbarAction(kZoomOut)->isEnabled());
    for (QAction* preset : Menu().zoom->actions()) {
      EXPECT_FALSE(preset->isChecked()) << preset->text().toStdString();
    }
    if (c.pages) {
      EXPECT_EQ(partText(*frame, 0), QString::fromLatin1(c.pages).arg(pageCount).toStdString());
    }
    EXPECT_EQ(State().firstShownPage, 1);
  }
  frame->command(kWholePage);
  EXPECT_EQ(State().zoomPercent, 59) << "1 x 1 is Whole page";
}

TEST_F(PagesPickerFrameTest, TheArrowDropsThePickerUnderTheButtonAndItClosesOnce) {
  platform::RichText text;
  fixture::WriteRows(text, 200);
  auto frame = OpenSized(text);
  QToolButton* button = SeveralPagesButton(*frame);
  ASSERT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
  PagesPicker* picker = PagesPickerOf(button);
  QMenu* popup = button->menu();

  // What the user does while the picker is open, and the zoom it leaves.
  struct Case {
    const char* name;
    std::function<void()> act;
    int zoom;
  };
  const Case cases[] = {
      {"a choice of three columns",
       [&] {
         Move(picker, CellCentre(2, 0));
         Press(picker, CellCentre(2, 0), Qt::LeftButton);
       },
       40},
      {"Escape",
       [&] {
         Move(picker, CellCentre(2, 0));
         QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QApplication::sendEvent(popup, &escape);
       },
       10},
      {"the keyboard: a cell, two further right, one down, Enter",
       [&] {
         for (Qt::Key key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down}) {
           Key(picker, key);
         }
         EXPECT_EQ(picker->captionText().toStdString(), " 2 by 3 Pages");
         EXPECT_EQ(picker->accessibleName(), picker->captionText());
         Key(picker, Qt::Key_Return);
       },
       30},
      {"the keyboard: Enter without a highlight", [&] { Key(picker, Qt::Key_Return); }, 10},
      {"a right click", [&] { Press(picker, CellCentre(1, 1), Qt::RightButton); }, 10},
      {"a click outside the picker",
       [&] {
         const QPoint outside(popup->width() + 40, popup->height() + 40);
         Press(popup, outside, Qt::LeftButton);
       },
       10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame->command(kZoom10);
    bool acted = false;
    QTimer::singleShot(0, [&] {
      acted = true;
      EXPECT_TRUE(popup->isVisible());
      EXPECT_TRUE(button->isDown()) << "the button shows pressed while the picker is open";
      EXPECT_EQ(popup->size(), QSize(143, 163)) << "the picker is the whole popup";
      EXPECT_EQ(picker->geometry(), QRect(0, 0, 143, 163));
      EXPECT_EQ(popup->pos(), button->mapToGlobal(button->rect().bottomLeft()) + QPoint(0, 1))
          << "under the button, left-aligned with it";
      EXPECT_EQ(picker->captionText().toStdString(), "Cansel");
      if (c.zoom == 40) popup->grab().save(test::ReviewFile("pages-picker-open.png"));
      c.act();
      if (popup->isVisible()) popup->close();  // a failed case must not hang the test
    });
    button->showMenu();
    EXPECT_TRUE(acted);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(button->isDown());
    EXPECT_EQ(State().zoomPercent, c.zoom);
  }
}

// From the keyboard alone: Tab reaches the button, Alt+Down or F4 drops the picker down, and
// the keyboard is in the picker.
TEST_F(PagesPickerFrameTest, AltDownOrF4OnTheButtonDropsThePickerDown) {
  platform::RichText text;
  fixture::WriteRows(text, 200);
  auto frame = OpenSized(text);
  QToolButton* button = SeveralPagesButton(*frame);
  PagesPicker* picker = PagesPickerOf(button);
  QMenu* popup = button->menu();
  for (QKeyCombination key : {QKeyCombination(Qt::AltModifier, Qt::Key_Down),
                              QKeyCombination(Qt::NoModifier, Qt::Key_F4)}) {
    SCOPED_TRACE(QKeySequence(key).toString().toStdString());
    frame->command(kZoom10);
    bool picked = false;
    int polls = 0;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (++polls > 400) {  // a failed case must not hang the test
        poll.stop();
        if (popup->isVisible()) popup->close();
        return;
      }
      if (!popup->isVisible() || QApplication::focusWidget() != picker) return;
      poll.stop();
      picked = true;
      for (Qt::Key step : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Space}) Key(picker, step);
    });
    poll.start();
    QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
    QApplication::sendEvent(button, &press);
    while (poll.isActive()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_TRUE(picked);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(State().zoomPercent, 59) << "two columns, as wide as Whole page shows them";
  }
}

}  // namespace
}  // namespace credora::preview
