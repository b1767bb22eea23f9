// The preview's context menu in the flat look: its pictures by command, its side bar and the
// bar's painter.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPainter>

#include "menulook/colours.h"
#include "menulook/look_menu.h"
#include "menulook/menu_look.h"
#include "menulook/menu_look_style.h"
#include "preview/page_view.h"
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

// QColor::name gives "#rrggbb", so comparisons ignore alpha and a failure prints readable colours.
std::string Rgb(const QImage& image, int x, int y) {
  return image.pixelColor(x, y).name().toStdString();
}

std::string Rgb(const QColor& colour) {
  return colour.name().toStdString();
}

// Hands SetScreenDepthSource an empty source after each test, undoing the depth sources that the
// ramp test installs.
class PreviewMenuLookTest : public fixture::FrameTest {
 protected:
  void TearDown() override { menulook::SetScreenDepthSource({}); }
};

// Each pair links a command to an index of PreviewImage. The entry's icon, drawn at kImageSize and
// converted to ARGB32, must equal that picture exactly. The Page Number entry and every zoom
// preset carry no icon.
TEST_F(PreviewMenuLookTest, SevenEntriesShowTheirPictures) {
  struct Pair {
    int command, image;
  };
  const Pair pairs[] = {{1012, 2}, {1014, 3},  {1015, 4}, {1016, 5},
                        {1018, 6}, {1020, 11}, {1022, 10}};
  for (const Pair& pair : pairs) {
    QAction* entry = MenuAction(pair.command);
    ASSERT_NE(entry, nullptr) << pair.command;
    EXPECT_EQ(entry->icon()
                  .pixmap(kImageSize, kImageSize)
                  .toImage()
                  .convertToFormat(QImage::Format_ARGB32),
              PreviewImage(pair.image))
        << pair.command;
  }
  EXPECT_TRUE(MenuAction(kPageNumber)->icon().isNull());
  for (QAction* preset : Menu().zoom->actions()) EXPECT_TRUE(preset->icon().isNull());
}

// The image is refilled with black before each case, and pixel (9, 10) lies inside rect. It
// changes only if the painter drew. A null menu gives 0 without drawing. A menu with a null
// painter or a null rectangle gives kSideBarNoTarget, also when both are null, which is the way to
// ask for the width.
TEST_F(PreviewMenuLookTest, TheSideBarPainterAnswersByWhatItIsGiven) {
  QImage image(30, 200, QImage::Format_RGB32);
  QPainter painter(&image);
  const QRect rect(0, 0, 18, 200);
  QMenu* menu = Menu().menu;
  struct Case {
    const char* name;
    QMenu* menu;
    QPainter* painter;
    const QRect* rect;
    int result;
  };
  const Case cases[] = {
      {"no menu", nullptr, &painter, &rect, 0},
      {"no painter: asked for the width", menu, nullptr, nullptr, kSideBarNoTarget},
      {"no painter", menu, nullptr, &rect, kSideBarNoTarget},
      {"no rectangle", menu, &painter, nullptr, kSideBarNoTarget},
      {"all there", menu, &painter, &rect, 0},
  };
  for (const Case& c : cases) {
    image.fill(Qt::black);
    EXPECT_EQ(SideBarPainter(c.menu, c.painter, c.rect), c.result) << c.name;
    // Painting is expected only when a menu was given and the call answered 0.
    EXPECT_EQ(image.pixel(9, 10) != qRgb(0, 0, 0), c.result == 0 && c.menu != nullptr)
        << c.name << ": painted only with everything given";
  }
}

// At depth 32 the bar ramps from LightenColour(128, menu colour) in its left column to the menu
// colour in its right one. At depth 8 both ends are the plain menu colour. The text is then found
// as whatever differs from row 10 of its column.
TEST_F(PreviewMenuLookTest, TheSideBarRampsToTheMenuColourUnderUprightGreyText) {
  const QColor menuColour = SysColour(SystemColour::Menu, Menu().menu->palette());
  const QColor lightened = menulook::LightenColour(128, menuColour);
  // If lightening left the colour unchanged, the depth-32 case could not tell a ramp from a flat
  // fill.
  ASSERT_NE(Rgb(menuColour), Rgb(lightened));
  const QColor grey = SysColour(SystemColour::GrayText, Menu().menu->palette());
  struct Case {
    int depth;
    QColor left, right;
  };
  for (const Case& c : {Case{32, lightened, menuColour}, Case{8, menuColour, menuColour}}) {
    SCOPED_TRACE(c.depth);
    // The lambda holds c by reference, and c lives for the whole loop pass in which the painter
    // runs.
    menulook::SetScreenDepthSource([&c] { return c.depth; });
    QImage image(18, 200, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
      QPainter painter(&image);
      const QRect rect(0, 0, 18, 200);
      ASSERT_EQ(SideBarPainter(Menu().menu, &painter, &rect), 0);
    }
    // Only the 32-bit bar is saved as a PNG for inspection.
    if (c.depth == 32) image.save(test::ReviewFile("side-bar.png"));
    // Above the text: the two ends of the ramp.
    EXPECT_EQ(Rgb(image, 0, 10), Rgb(c.left));
    EXPECT_EQ(Rgb(image, 17, 10), Rgb(c.right));

    // "Scrivon" runs upwards from 3 pixels above the bottom, inside the bar's width.
    int top = image.height();
    int bottom = -1;
    int greyPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor pixel = image.pixelColor(x, y);
        // Row 10 lies above the text and holds the ramp colour of column x, so any pixel that
        // differs from it counts as text.
        if (pixel == image.pixelColor(x, 10)) continue;  // the ramp
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        greyPixels += pixel.rgb() == grey.rgb();
      }
    }
    // The text must end 3 to 7 pixels above the bottom edge and rise more than 60 but fewer than
    // 100 pixels from y = 197. That is upright text, not a single line drawn across.
    EXPECT_GT(greyPixels, 30);
    EXPECT_LE(bottom, 200 - 3);
    EXPECT_GE(bottom, 200 - 3 - 4);
    EXPECT_GT(200 - 3 - top, 60) << "seven letters";
    EXPECT_LT(200 - 3 - top, 100);
  }
}

// The bar starts inside the panel frame, at kPanelWidth from the top-left. It spans the menu's
// height less both frame edges, and the first entry begins after the bar and a divider. With Page
// Number hovered, the grab shows the lightened colour at the bar's left, the menu colour at its
// right, and Highlight inside the hovered row.
TEST_F(PreviewMenuLookTest, TheContextMenuOpensInTheFlatLookWithItsSideBar) {
  platform::RichText text;
  fixture::WriteRows(text, 200);
  auto frame = open(text);
  auto* menu = qobject_cast<menulook::LookMenu*>(Menu().menu);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menulook::MenuLookTag(menu), menulook::kFlatLook);
  EXPECT_EQ(menulook::MenuLookTag(Menu().zoom), menulook::kFlatLook);
  EXPECT_TRUE(menulook::HasMenuLook(frame.get()));

  // showContextMenu takes global coordinates, so a point in the page view is mapped first.
  frame->showContextMenu(frame->pageView()->mapToGlobal(QPoint(50, 50)));
  ASSERT_TRUE(menu->isVisible());
  EXPECT_EQ(menu->style(), menulook::FlatLookStyle());
  // The bar is as wide as its painter reports (6) plus an entry's room for a check mark.
  const int frameWidth = menulook::MenuLookStyle::kPanelWidth;
  const int barWidth = kSideBarNoTarget + menulook::MenuLookStyle::kEntryRoom;
  EXPECT_EQ(menu->sideBarRect(),
            QRect(frameWidth, frameWidth, barWidth, menu->height() - 2 * frameWidth));
  EXPECT_EQ(menu->actionGeometry(MenuAction(kFirstPage)).left(),
            frameWidth + barWidth + menulook::LookMenu::kDividerWidth);

  // Making Page Number active lets the grab below show its highlight.
  menu->setActiveAction(MenuAction(kPageNumber));
  const QImage image = menu->grab().toImage();
  image.save(test::ReviewFile("preview-menu.png"));
  const QColor menuColour = SysColour(SystemColour::Menu, menu->palette());
  EXPECT_EQ(Rgb(image, frameWidth, 10), Rgb(menulook::LightenColour(128, menuColour)));
  EXPECT_EQ(Rgb(image, frameWidth + barWidth - 1, 10), Rgb(menuColour));
  const QRect hovered = menu->actionGeometry(MenuAction(kPageNumber));
  // The sample point is 3 pixels in from the hovered row's right edge, halfway down the row.
  EXPECT_EQ(Rgb(image, hovered.right() - 3, hovered.center().y()),
            Rgb(SysColour(SystemColour::Highlight, menu->palette())));
  menu->hide();
}

}  // namespace
}  // namespace credora::preview
