// The flat menu look on a menu shaped like the preview's: pictures by command, the side bar,
// attaching, the entries' measures and their pixels.
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "menulook/colours.h"
#include "menulook/icons.h"
#include "menulook/look_menu.h"
#include "menulook/menu_look.h"
#include "menulook/menu_look_style.h"
#include "tests/support/review_directory.h"

namespace credora::menulook {
namespace {

using S = SystemColour;

// A picture of a coloured square with a black outline on a transparent ground.
QImage Picture(const QColor& fill) {
  // The fill covers pixels 3 to 12 on each axis, and the one-pixel outline drawn on a 9-wide
  // rectangle covers the edge of those same pixels. So the fill colour shows only in the inner 8
  // by 8, with black around it and transparency outside.
  QImage picture(kIconSize, kIconSize, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.fillRect(3, 3, 10, 10, fill);
  painter.setPen(Qt::black);
  painter.drawRect(3, 3, 9, 9);
  return picture;
}

// The order gives each picture its index in the list, and the tests depend on it. Index 1 (green)
// goes to the disabled Go to page, whose cell must later show none of it, and index 2 goes to the
// Zoom entry.
const QColor kPictureColours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};

// Builds one picture per entry of kPictureColours, in that order, so the list holds four images
// with indexes 0 to 3.
ImageList Pictures() {
  std::vector<QImage> images;
  for (const QColor& colour : kPictureColours) images.push_back(Picture(colour));
  return ImageList(std::move(images));
}

// A menu with a probe into the number of hooks on its opening.
class ProbedMenu : public LookMenu {
 public:
  // Counts the connections to aboutToShow. Comparing this count before and after attaching shows
  // how many hooks attaching added.
  int openingHooks() const { return receivers(SIGNAL(aboutToShow())); }
};

// Stores the command number as the action's data. SetMenuIcons and FindMenuEntry find entries by
// this number, not by their text.
QAction* Entry(QMenu& menu, const char* text, int command) {
  QAction* action = menu.addAction(QString::fromLatin1(text));
  action->setData(command);
  return action;
}

// Entries as the preview's menu has them, by position: 0 First (picture), 1 Go to page
// (picture, disabled), 2 Next (no picture), 3 separator, 4 Zoom (picture, opens two presets
// with radio marks), 5 separator, 6 Selection Only (picture, checked), 7 Page Number
// (checked, no picture).
struct SampleMenu {
  QWidget window;
  ProbedMenu menu;
  QMenu zoom{QStringLiteral("&Zoom")};
  QMenu deeper{QStringLiteral("Deeper")};
  QAction* first = nullptr;
  QAction* goTo = nullptr;
  QAction* next = nullptr;
  QAction* separator = nullptr;
  QAction* zoomEntry = nullptr;
  QAction* preset = nullptr;
  QAction* selection = nullptr;
  QAction* pageNumber = nullptr;

  SampleMenu() {
    first = Entry(menu, "&First Page\tCtrl+Home", 1012);
    goTo = Entry(menu, "&Go to page", 1015);
    goTo->setEnabled(false);
    next = Entry(menu, "&Next Page\tPage Down", 1016);
    separator = menu.addSeparator();
    zoomEntry = menu.addMenu(&zoom);
    zoomEntry->setData(1020);
    // The group is owned by the zoom submenu. QActionGroup is exclusive by default, so the two
    // checkable presets behave as radio entries, and the checked one gets a radio mark rather than
    // a tick.
    auto* group = new QActionGroup(&zoom);
    for (int command : {1100, 1102}) {
      QAction* action = Entry(zoom, command == 1100 ? "10%" : "25%", command);
      action->setCheckable(true);
      group->addAction(action);
    }
    // At this point zoom holds only the two presets, so index 1 is the 25% preset with command
    // 1102.
    preset = zoom.actions()[1];
    preset->setChecked(true);
    // Placing deeper inside zoom gives command 1300 an entry two submenus down from the main menu.
    zoom.addMenu(&deeper);
    Entry(deeper, "Deepest", 1300);
    menu.addSeparator();
    selection = Entry(menu, "&Selection Only", 1022);
    selection->setCheckable(true);
    selection->setChecked(true);
    pageNumber = Entry(menu, "Page Number", 1032);
    pageNumber->setCheckable(true);
    pageNumber->setChecked(true);
    // Commands 1016 and 1032 have no pair, so Next and Page Number stay without a picture. Command
    // 1020 reaches the Zoom entry through the data set on its submenu action.
    const IconPair pairs[] = {{1012, 0}, {1015, 1}, {1020, 2}, {1022, 3}};
    SetMenuIcons(&menu, Pictures(), pairs);
  }

  void open() {
    // processEvents lets the show and its aboutToShow handling run before the caller inspects
    // style, geometry or pixels.
    menu.popup(QPoint(100, 100));
    QApplication::processEvents();
  }
};

// What the bar painter of a test saw, and what it reports as its width.
struct BarRecord {
  int width = 0;
  int paints = 0;
  QRect rect;
};
// Shared by RecordingBar and the side-bar test. Each case resets it before building its menu, so
// the width query sees that case's width.
BarRecord barRecord;

// Takes three kinds of call. A null menu returns 0. A null painter or rect is a width query and
// returns the recorded width. Otherwise it is a paint: it counts the paint, keeps the rectangle
// and fills it red so the grab can show it.
int RecordingBar(QMenu* menu, QPainter* painter, const QRect* rect) {
  if (menu == nullptr) return 0;
  if (painter == nullptr || rect == nullptr) return barRecord.width;
  ++barRecord.paints;
  barRecord.rect = *rect;
  painter->fillRect(*rect, Qt::red);
  return 0;
}

// QColor::name gives "#rrggbb" in lower case without alpha. Comparing these strings makes a
// failure print readable colours.
std::string Rgb(const QColor& colour) {
  return colour.name().toStdString();
}

// Both sides are converted to ARGB32 so that a difference in image format alone cannot fail the
// comparison. Asking for kIconSize requests the pictures at their own size.
bool SameImage(const QIcon& icon, const QImage& image) {
  return icon.pixmap(kIconSize, kIconSize).toImage().convertToFormat(QImage::Format_ARGB32) ==
         image.convertToFormat(QImage::Format_ARGB32);
}

TEST(MenuLook, SetMenuIconsGivesEachCommandItsPictureInSubmenusToo) {
  SampleMenu sample;
  const ImageList pictures = Pictures();
  EXPECT_TRUE(SameImage(sample.first->icon(), pictures.image(0)));
  EXPECT_TRUE(SameImage(sample.zoomEntry->icon(), pictures.image(2)));
  // Next's command 1016 has no pair, so it carries no picture.
  EXPECT_TRUE(sample.next->icon().isNull());

  // The search reaches into submenus: 1300 sits in deeper, inside zoom.
  QAction* deepest = FindMenuEntry(&sample.menu, 1300);
  ASSERT_NE(deepest, nullptr);
  struct Case {
    const char* name;
    std::vector<IconPair> pairs;
    QAction* entry;
    int expected;  // the picture's index, -1 for none
  };
  // The cases run in order on the same menu, so each one's change persists into the next. Each
  // checks a different entry so an earlier case does not mask a later one. The list holds four
  // pictures, so index 4 is outside it.
  const Case cases[] = {
      {"an entry two submenus down", {{1300, 1}}, deepest, 1},
      {"a later pair for the same command wins", {{1102, 0}, {1102, 3}}, sample.preset, 3},
      {"an index outside the list takes the picture away", {{1012, 4}}, sample.first, -1},
      {"a command of no entry changes nothing", {{999, 0}}, sample.next, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetMenuIcons(&sample.menu, pictures, c.pairs);
    if (c.expected < 0) {
      EXPECT_TRUE(c.entry->icon().isNull());
    } else {
      EXPECT_TRUE(SameImage(c.entry->icon(), pictures.image(c.expected)));
    }
  }
}

TEST(MenuLook, OnlyALookMenuTakesASideBar) {
  QMenu plain;
  plain.addAction(QStringLiteral("One"));
  // A null menu and a plain QMenu are both refused with 0. The plain menu keeps its margins and
  // its single action.
  EXPECT_EQ(AddMenuSideBar(nullptr, RecordingBar, true), 0);
  EXPECT_EQ(AddMenuSideBar(&plain, RecordingBar, true), 0);
  EXPECT_EQ(plain.contentsMargins().left(), 0);
  EXPECT_EQ(plain.actions().size(), 1);

  LookMenu look;
  look.addAction(QStringLiteral("One"));
  // A LookMenu accepts the bar and returns 1, yet its action count stays at one.
  EXPECT_EQ(AddMenuSideBar(&look, RecordingBar, true), 1);
  EXPECT_TRUE(look.hasSideBar());
  EXPECT_EQ(look.actions().size(), 1) << "the bar is no entry";
}

TEST(MenuLook, AttachingTagsEveryMenuAndTheLookComesWithTheOpening) {
  SampleMenu sample;
  // A null window or a null menu returns 0 and tags nothing, so the tag and the window flag remain
  // unset.
  EXPECT_EQ(AttachMenuLook(nullptr, &sample.menu, kFlatLook), 0);
  EXPECT_EQ(AttachMenuLook(&sample.window, nullptr, kFlatLook), 0);
  EXPECT_EQ(MenuLookTag(&sample.menu), 0);
  EXPECT_FALSE(HasMenuLook(&sample.window));
  // This baseline is taken after construction, so hooks the menu may already hold are not counted.
  const int hooksBefore = sample.menu.openingHooks();

  // Attaching again, as every new showing of the preview does, adds no second hook.
  for (int time = 0; time < 2; ++time) {
    // Each attachment returns 1. Only the first one may connect to aboutToShow, which the count
    // below checks.
    EXPECT_EQ(AttachMenuLook(&sample.window, &sample.menu, kFlatLook), 1);
  }
  EXPECT_TRUE(HasMenuLook(&sample.window));
  EXPECT_EQ(sample.menu.openingHooks(), hooksBefore + 1);
  // The tag is carried into every submenu, including deeper, two levels down.
  for (const QMenu* menu : {static_cast<QMenu*>(&sample.menu), &sample.zoom, &sample.deeper}) {
    EXPECT_EQ(MenuLookTag(menu), kFlatLook) << menu->title().toStdString();
  }
  EXPECT_NE(sample.menu.style(), FlatLookStyle()) << "not before it opens";

  sample.open();
  EXPECT_EQ(sample.menu.style(), FlatLookStyle());
  // The opening also sets the menu font; the family is checked as the font system resolves it.
  EXPECT_EQ(QFontInfo(sample.menu.font()).family().toStdString(), "DejaVu Sans");
  EXPECT_NE(sample.zoom.style(), FlatLookStyle()) << "a submenu takes it at its own opening";
  sample.menu.hide();

  // Another tag gives the plain look back at the next opening; the flat one returns likewise.
  EXPECT_EQ(AttachMenuLook(&sample.window, &sample.menu, 0), 1);
  EXPECT_EQ(MenuLookTag(&sample.deeper), 0);
  sample.open();
  EXPECT_NE(sample.menu.style(), FlatLookStyle());
  sample.menu.hide();
  AttachMenuLook(&sample.window, &sample.menu, kFlatLook);
  sample.open();
  EXPECT_EQ(sample.menu.style(), FlatLookStyle());
  // Three attachments and three openings still leave a single hook.
  EXPECT_EQ(sample.menu.openingHooks(), hooksBefore + 1);
  sample.menu.hide();
}

TEST(MenuLook, EntriesMeasureByTheirTextAndPicture) {
  // One entry at a time, so that the menu's width is that entry's.
  struct Case {
    const char* name;
    const char* text;
    bool picture;
    int fontPixels;
  };
  const Case cases[] = {
      {"picture decides the cell", "&First Page\tCtrl+Home", true, 11},
      {"text decides the cell", "&Go to page", false, 11},
      {"a tall font makes the cell taller than a picture", "&Go to page", true, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget window;
    LookMenu menu;
    QAction* entry = Entry(menu, c.text, 1);
    if (c.picture) entry->setIcon(Pictures().icon(0));
    AttachMenuLook(&window, &menu, kFlatLook);
    // The font is set after popup, so the measures checked below must follow the new font rather
    // than the one the menu opened with.
    menu.popup(QPoint(50, 50));
    QFont font = MenuFont();
    font.setPixelSize(c.fontPixels);
    menu.setFont(font);
    const QFontMetrics metrics(font);
    const QString text = QString::fromLatin1(c.text);
    // Splits the text at the first tab: the label comes before it, and the accelerator is
    // everything after. Without a tab the accelerator is empty and adds no width.
    const QString label = text.section(u'\t', 0, 0);
    const QString accelerator = text.section(u'\t', 1);
    // The cell is square. Its side is the font height plus 7, but at least 20 with a picture (16 +
    // 4), or 4 without. At 20 pixels the font height plus 7 exceeds 20, so text decides the side.
    const int side = std::max(metrics.height() + 7, c.picture ? kIconSize + 4 : 4);
    // Width is the label's width (the "&" not counted, because of TextShowMnemonic) plus the cell,
    // 10, and kEntryRoom. An accelerator adds half a cell, 15, and its own advance.
    const int width =
        metrics.boundingRect(QRect(), Qt::TextSingleLine | Qt::TextShowMnemonic, label).width() +
        side + 10 + MenuLookStyle::kEntryRoom +
        (accelerator.isEmpty() ? 0 : side / 2 + 15 + metrics.horizontalAdvance(accelerator));
    const QRect rect = menu.actionGeometry(entry);
    // One pixel above and one below the cell.
    EXPECT_EQ(rect.height(), side + 2);
    EXPECT_EQ(rect.width(), width);
    // With no side bar, the first entry sits just inside the frame on both axes.
    EXPECT_EQ(rect.topLeft(), QPoint(MenuLookStyle::kPanelWidth, MenuLookStyle::kPanelWidth));
    EXPECT_EQ(menu.sizeHint(), rect.size() + QSize(6, 6)) << "a frame of three all round";
    menu.hide();
  }

  SampleMenu sample;
  AttachMenuLook(&sample.window, &sample.menu, kFlatLook);
  sample.open();
  // Separators have a fixed height whatever the font.
  EXPECT_EQ(sample.menu.actionGeometry(sample.separator).height(), MenuLookStyle::kSeparatorHeight);
  // At the menu's own font the side is 20 (see the flat look's 13-pixel text plus 7), so a checked
  // entry without a picture is 20 + 2 high.
  EXPECT_EQ(sample.menu.actionGeometry(sample.pageNumber).height(), 22);
  sample.menu.hide();
}

TEST(MenuLook, TheSideBarTakesTheFirstColumnAndIsNeverHit) {
  struct Case {
    const char* name;
    int reported;
    bool painter;
    bool divided;
    int barWidth;
  };
  // A reported width of 0 stands for 8, and so does having no painter. Each case adds kEntryRoom
  // to get the bar column's width.
  const Case cases[] = {
      {"a width of 6, divided", 6, true, true, 6 + MenuLookStyle::kEntryRoom},
      {"width 0 means 8", 0, true, true, 8 + MenuLookStyle::kEntryRoom},
      {"not divided", 6, true, false, 6 + MenuLookStyle::kEntryRoom},
      {"no painter", 0, false, true, 8 + MenuLookStyle::kEntryRoom},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset before the menu is built, so the bar width asked for during layout is this case's
    // value.
    barRecord = {c.reported, 0, {}};
    SampleMenu sample;
    AddMenuSideBar(&sample.menu, c.painter ? RecordingBar : nullptr, c.divided);
    AttachMenuLook(&sample.window, &sample.menu, kFlatLook);
    sample.open();
    const int frame = MenuLookStyle::kPanelWidth;
    // Entries start after the frame, the bar column, and the two-pixel divider when there is one.
    const int entries = frame + c.barWidth + (c.divided ? LookMenu::kDividerWidth : 0);
    // The bar spans the menu's full height inside the frame.
    const QRect bar(frame, frame, c.barWidth, sample.menu.height() - 2 * frame);
    EXPECT_EQ(sample.menu.sideBarRect(), bar);
    EXPECT_EQ(sample.menu.entriesLeft(), entries);
    EXPECT_EQ(sample.menu.actionGeometry(sample.first).left(), entries);
    // The entries reach the inner right edge: their last column plus one plus the frame equals the
    // menu width.
    EXPECT_EQ(sample.menu.actionGeometry(sample.first).right() + 1 + frame, sample.menu.width());

    const QImage image = sample.menu.grab().toImage();
    if (c.painter) {
      EXPECT_GE(barRecord.paints, 1);
      EXPECT_EQ(barRecord.rect, bar) << "the full height inside the frame";
      EXPECT_EQ(Rgb(image.pixelColor(bar.center())), "#ff0000");
    } else {
      // Without a painter the bar shows the menu colour.
      EXPECT_EQ(Rgb(image.pixelColor(bar.center())), Rgb(SysColour(S::Menu)));
    }
    if (c.divided) {
      // The divider is a shadow column and then a highlight column just right of the bar. Row 40
      // is any row inside the menu.
      EXPECT_EQ(Rgb(image.pixelColor(bar.right() + 1, 40)), Rgb(SysColour(S::ButtonShadow)));
      EXPECT_EQ(Rgb(image.pixelColor(bar.right() + 2, 40)), Rgb(SysColour(S::ButtonHighlight)));
    }

    // A click on the bar beside an entry neither chooses it nor closes the menu.
    std::vector<QAction*> triggered;
    QObject::connect(&sample.menu, &QMenu::triggered,
                     [&triggered](QAction* action) { triggered.push_back(action); });
    // Both points share the first entry's row: one on the bar, one 20 pixels into the entries.
    const int y = sample.menu.actionGeometry(sample.first).center().y();
    for (const QPoint at : {QPoint(bar.center().x(), y), QPoint(entries + 20, y)}) {
      // actionAt finds no entry exactly for the point on the bar.
      EXPECT_EQ(sample.menu.actionAt(at) == nullptr, at.x() < entries);
      QMouseEvent press(QEvent::MouseButtonPress, at, sample.menu.mapToGlobal(at), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(&sample.menu, &press);
      QMouseEvent release(QEvent::MouseButtonRelease, at, sample.menu.mapToGlobal(at),
                          Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(&sample.menu, &release);
      // Checked only after the bar click, because choosing the entry may close the menu.
      if (at.x() < entries) {
        EXPECT_TRUE(triggered.empty());
        EXPECT_TRUE(sample.menu.isVisible());
      }
    }
    // Across both clicks, exactly one trigger arrived, and it came from the click on the entry.
    ASSERT_EQ(triggered.size(), 1u) << "the same click on the entry chooses it";
    EXPECT_EQ(triggered.front(), sample.first);
    sample.menu.hide();
  }
}

// Pixels of the menu counted by colour inside a rectangle.
int CountOf(const QImage& image, const QRect& rect, const QColor& colour) {
  // Compares each pixel against the colour's full ARGB value, so only opaque pixels of that exact
  // colour count. Both rectangle ends are inclusive.
  int count = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) count += image.pixel(x, y) == colour.rgb();
  }
  return count;
}

// The longest run of one colour along a row of the rectangle.
int LongestRun(const QImage& image, const QRect& rect, const QColor& colour) {
  // A pixel of any other colour restarts the run. The result is the longest run in any single row,
  // not a total across rows.
  int longest = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    int run = 0;
    for (int x = rect.left(); x <= rect.right(); ++x) {
      run = image.pixel(x, y) == colour.rgb() ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  }
  return longest;
}

TEST(MenuLook, EntriesAreDrawnByTheirState) {
  SampleMenu sample;
  // The side bar shifts every entry right, but all probes below are taken from each entry's own
  // geometry, so the shift does not affect them.
  AddMenuSideBar(&sample.menu, nullptr, true);
  AttachMenuLook(&sample.window, &sample.menu, kFlatLook);
  sample.open();
  QMenu& menu = sample.menu;
  const auto colour = [](S which) { return Rgb(SysColour(which)); };
  const std::string menuColour = colour(S::Menu);
  // Checked cells are filled with the menu colour lightened by 96.
  const std::string lightCell = Rgb(LightenColour(96, SysColour(S::Menu)));
  const int side = 20;  // 13 pixels of text + 7, as a picture's 16 + 4

  struct Probe {
    QAction* entry;
    int x, y;  // from the entry's top left
    std::string colour;
    const char* what;
  };
  struct Case {
    const char* name;
    QAction* hovered;
    std::vector<Probe> probes;
  };
  const Case cases[] = {
      {"hovered entry with a picture",
       sample.first,
       {{sample.first, side + 3, 2, colour(S::Highlight), "the fill right of the cell"},
        {sample.first, side, 5, menuColour, "the column between cell and fill"},
        {sample.first, 0, 5, colour(S::ButtonHighlight), "the raised cell's lit side"},
        {sample.first, side - 1, 5, colour(S::ButtonShadow), "the raised cell's shaded side"},
        {sample.next, 3, 5, menuColour, "the entry below is not hovered"}}},
      {"hovered entry without picture or mark",
       sample.next,
       {{sample.next, 2, 5, colour(S::Highlight), "the fill from the left"},
        {sample.next, 2, 0, menuColour, "a line of menu colour above the fill"}}},
      {"disabled entry, embossed picture",
       sample.first,
       {{sample.goTo, 2 + 3 + 1, 2 + 3 + 1, colour(S::ButtonShadow), "the shape, up and left"},
        {sample.goTo, 2 + 12, 2 + 12, colour(S::ButtonHighlight), "its lit lower right"}}},
      {"checked entries not hovered",
       sample.first,
       {{sample.selection, 5, 1, colour(S::ButtonShadow), "a sunken cell, shaded above"},
        {sample.selection, 5, 20, colour(S::ButtonHighlight), "and lit below"},
        {sample.selection, 1, 2, lightCell, "filled a little lighter than the menu"},
        {sample.pageNumber, 6 + 2, 1 + 5 + 5, "#000000", "a black check mark"},
        {sample.pageNumber, 2, 3, lightCell, "in the same lighter cell"}}},
      {"checked entry with a picture, hovered",
       sample.selection,
       {{sample.selection, 1, 2, menuColour, "the cell filled with the menu colour"},
        {sample.selection, 0, 5, colour(S::ButtonDarkShadow), "sunken inside on the left"},
        {sample.selection, side - 1, 5, menuColour, "and not on the right"},
        {sample.selection, side + 3, 2, colour(S::Highlight), "the fill right of the cell"}}},
      {"separator: a shadow line over a lit line",
       sample.first,
       {{sample.separator, side / 2 + 4, 2, colour(S::ButtonShadow), "upper line"},
        {sample.separator, side / 2 + 4, 3, colour(S::ButtonHighlight), "lower line"},
        {sample.separator, side / 2, 2, menuColour, "the line starts after half a cell"},
        {sample.separator, side / 2 + 4, 0, menuColour, "menu colour around it"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only one entry is hovered at a time, and each case takes a fresh grab after setting it.
    menu.setActiveAction(c.hovered);
    const QImage image = menu.grab().toImage();
    for (const Probe& probe : c.probes) {
      // Probe offsets are measured from the entry's top-left corner, which includes the line of
      // menu colour above the fill.
      const QPoint at = menu.actionGeometry(probe.entry).topLeft() + QPoint(probe.x, probe.y);
      EXPECT_EQ(Rgb(image.pixelColor(at)), probe.colour) << probe.what;
    }
  }

  // Text: a hovered entry's in the highlight text colour; a disabled entry's embossed when not
  // hovered and in gray text on the highlight when hovered.
  const auto textRect = [&](QAction* entry) {
    const QRect rect = menu.actionGeometry(entry);
    return QRect(rect.left() + side + 6, rect.top() + 1, rect.width() - side - 6 - 15,
                 rect.height() - 2);
  };
  const QColor black(Qt::black);
  menu.setActiveAction(sample.first);
  QImage image = menu.grab().toImage();
  // Keeps the grab at the path test::ReviewFile gives, so the look can be checked by eye.
  image.save(test::ReviewFile("menulook-hovered.png"));
  // Counts are compared with thresholds rather than exact numbers, so the checks do not depend on
  // the exact glyph shapes.
  EXPECT_GT(CountOf(image, textRect(sample.first), SysColour(S::HighlightText)), 20);
  EXPECT_EQ(CountOf(image, textRect(sample.first), black), 0);
  EXPECT_GT(CountOf(image, textRect(sample.next), black), 20);
  const QRect disabledText = textRect(sample.goTo);
  // An embossed text is drawn in shadow colour, with highlight colour one pixel down and right,
  // and with no black.
  EXPECT_GT(CountOf(image, disabledText, SysColour(S::ButtonShadow)), 10);
  EXPECT_GT(CountOf(image, disabledText.translated(1, 1), SysColour(S::ButtonHighlight)), 10);
  EXPECT_EQ(CountOf(image, disabledText, black), 0);
  // The goTo picture is green, so no green in its cell means the embossing replaced the picture's
  // own colours.
  EXPECT_EQ(CountOf(image, QRect(menu.actionGeometry(sample.goTo).topLeft(), QSize(side, side)),
                    kPictureColours[1]),
            0)
      << "none of the picture's own colour";

  menu.setActiveAction(sample.goTo);
  image = menu.grab().toImage();
  image.save(test::ReviewFile("menulook-disabled-hovered.png"));
  // Once hovered, the disabled text is drawn flat in GrayText: no emboss shadow and no highlight
  // text colour.
  EXPECT_GT(CountOf(image, disabledText, SysColour(S::GrayText)), 10);
  EXPECT_EQ(CountOf(image, disabledText, SysColour(S::ButtonShadow)), 0);
  EXPECT_EQ(CountOf(image, disabledText, SysColour(S::HighlightText)), 0);

  // The accelerator text ends at the text rectangle's right end; the letter after "&" is
  // underlined, and an entry without "&" has no underline.
  menu.setActiveAction(nullptr);
  image = menu.grab().toImage();
  const QRect firstText = textRect(sample.first);
  int rightmost = -1;
  for (int y = firstText.top(); y <= firstText.bottom(); ++y) {
    // Scanning runs past the text area to the entry's right end. The rightmost text pixel must
    // land in the last three columns of the text area, where the right-aligned accelerator ends.
    for (int x = firstText.left(); x <= menu.actionGeometry(sample.first).right(); ++x) {
      if (image.pixel(x, y) != SysColour(S::Menu).rgb()) rightmost = std::max(rightmost, x);
    }
  }
  EXPECT_GE(rightmost, firstText.right() - 2);
  EXPECT_LE(rightmost, firstText.right());
  const QFontMetrics metrics(menu.font());
  const auto underFirstLetter = [&](QAction* entry, QChar letter) {
    const QRect text = textRect(entry);
    // Centres the font's height in the text area and adds the ascent. The underline is searched
    // from one row below this baseline to the bottom, under the first letter only.
    const int baseline = text.top() + (text.height() - metrics.height()) / 2 + metrics.ascent();
    return QRect(text.left(), baseline + 1, metrics.horizontalAdvance(letter),
                 text.bottom() - baseline);
  };
  // "&Next" underlines N. A black run nearly as long as N's advance shows the underline, while
  // "Page Number" has no "&" and so no run at all.
  EXPECT_GE(LongestRun(image, underFirstLetter(sample.next, u'N'), black),
            metrics.horizontalAdvance(u'N') - 2);
  EXPECT_EQ(LongestRun(image, underFirstLetter(sample.pageNumber, u'P'), black), 0);

  // The radio mark of the marked preset is a bullet.
  sample.zoom.popup(QPoint(300, 100));
  image = sample.zoom.grab().toImage();
  image.save(test::ReviewFile("menulook-zoom.png"));
  // The radio cell starts one pixel below the entry's top. The bullet's middle is black, but a
  // pixel at its corner shows the lighter cell colour, so the mark is round rather than square.
  const QPoint cell = sample.zoom.actionGeometry(sample.preset).topLeft() + QPoint(0, 1);
  EXPECT_EQ(Rgb(image.pixelColor(cell + QPoint(7 + 3, 6 + 3))), "#000000");
  EXPECT_EQ(Rgb(image.pixelColor(cell + QPoint(7, 6))), lightCell) << "a round bullet";
  sample.zoom.hide();
  menu.hide();
}

TEST(MenuLook, AHoveredDisabledEntryStaysReadableWhenGrayTextIsTheHighlight) {
  struct Case {
    const char* name;
    QColor highlight;
    QColor text;
  };
  const QColor blue(48, 140, 198);
  const Case cases[] = {
      {"lightened highlight", blue, LightenColour(96, blue)},
      {"white highlight: lightening changes nothing, so darkened", Qt::white,
       DarkenColour(96, Qt::white)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SampleMenu sample;
    AttachMenuLook(&sample.window, &sample.menu, kFlatLook);
    sample.open();
    QPalette palette = sample.menu.palette();
    // Giving disabled text the same colour as the active highlight would make a plainly drawn
    // disabled text vanish into the fill. The case's text colour is the one expected instead.
    palette.setColor(QPalette::Active, QPalette::Highlight, c.highlight);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, c.highlight);
    sample.menu.setPalette(palette);
    sample.menu.setActiveAction(sample.goTo);
    const QImage image = sample.menu.grab().toImage();
    // Right of the icon cell, less the line of menu colour above and below the fill.
    QRect text = sample.menu.actionGeometry(sample.goTo).adjusted(0, 1, 0, -1);
    text.setLeft(text.left() + 26);
    EXPECT_GT(CountOf(image, text, c.text), 10);
    // Every pixel must be either fill or text colour, so the text must be drawn in one solid
    // colour with no blended edges.
    EXPECT_EQ(CountOf(image, text, c.highlight) + CountOf(image, text, c.text),
              text.width() * text.height())
        << "only the fill and the text";
    sample.menu.hide();
  }
}

}  // namespace
}  // namespace credora::menulook
