// Edges, picture shapes and centred pictures, checked pixel by pixel.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "menulook/colours.h"
#include "menulook/edges.h"
#include "menulook/icons.h"

namespace credora::menulook {
namespace {

const QColor kGround(10, 20, 30);  // a background no system colour is

std::string At(const QImage& image, int x, int y) {
  return image.pixelColor(x, y).name().toStdString();
}

std::string Name(SystemColour which) {
  return SysColour(which).name().toStdString();
}

std::string Ground() {
  return kGround.name().toStdString();
}

TEST(MenuLookEdges, LinesTakeTheirSidesColoursAndLeaveTheInsideFree) {
  using S = SystemColour;
  struct Probe {
    int x, y;
    std::string colour;
  };
  struct Case {
    const char* name;
    unsigned border, flags;
    QRect inside;
    std::vector<Probe> probes;
  };
  const Case cases[] = {
      {"raised, both lines",
       kRaisedOuter | kRaisedInner,
       kAllSides,
       {2, 2, 6, 6},
       {{0, 0, Name(S::ButtonLight)},
        {5, 0, Name(S::ButtonLight)},
        {0, 5, Name(S::ButtonLight)},
        {5, 9, Name(S::ButtonDarkShadow)},
        {9, 5, Name(S::ButtonDarkShadow)},
        {1, 5, Name(S::ButtonHighlight)},
        {5, 8, Name(S::ButtonShadow)},
        {5, 5, Ground()}}},
      {"sunken outer line on the left and top only",
       kSunkenOuter,
       kLeftSide | kTopSide,
       {1, 1, 9, 9},
       {{5, 0, Name(S::ButtonShadow)},
        {0, 5, Name(S::ButtonShadow)},
        {5, 9, Ground()},
        {9, 5, Ground()}}},
      {"sunken inner line all round",
       kSunkenInner,
       kAllSides,
       {1, 1, 8, 8},
       {{5, 0, Name(S::ButtonDarkShadow)}, {5, 9, Name(S::ButtonLight)}}},
      {"etched and flat with its middle filled, as a picker cell",
       kEtched,
       kAllSides | kFillMiddle | kFlatEdge,
       {2, 2, 6, 6},
       {{5, 0, Name(S::ButtonShadow)},
        {9, 5, Name(S::ButtonShadow)},
        {5, 1, Name(S::ButtonFace)},
        {5, 5, Name(S::ButtonFace)}}},
      {"etched top line with its middle filled, as the picker's caption strip",
       kEtched,
       kTopSide | kFillMiddle,
       {0, 2, 10, 8},
       {{5, 0, Name(S::ButtonShadow)},
        {5, 1, Name(S::ButtonHighlight)},
        {0, 5, Name(S::ButtonFace)},
        {5, 9, Name(S::ButtonFace)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage image(12, 12, QImage::Format_RGB32);
    image.fill(kGround);
    QRect inside;
    {
      QPainter painter(&image);
      inside =
          DrawEdge(painter, QRect(0, 0, 10, 10), c.border, c.flags, QGuiApplication::palette());
    }
    EXPECT_EQ(inside, c.inside);
    for (const Probe& probe : c.probes) {
      EXPECT_EQ(At(image, probe.x, probe.y), probe.colour) << probe.x << "," << probe.y;
    }
    EXPECT_EQ(At(image, 11, 11), Ground()) << "outside the rectangle";
  }
}

TEST(MenuLookIcons, TheShapeIsEveryPixelThatIsNotWhiteOverWhite) {
  QImage picture(5, 1, QImage::Format_ARGB32);
  const QRgb pixels[] = {qRgba(255, 255, 255, 255), qRgba(0, 0, 0, 0), qRgba(0, 0, 0, 255),
                         qRgba(192, 192, 192, 255), qRgba(254, 255, 255, 255)};
  for (int x = 0; x < 5; ++x) picture.setPixel(x, 0, pixels[x]);
  const QImage shape = ShapeOf(picture);
  const int alphas[] = {0, 0, 255, 255, 255};
  for (int x = 0; x < 5; ++x) EXPECT_EQ(qAlpha(shape.pixel(x, 0)), alphas[x]) << x;
}

// A 16 x 16 picture, transparent but for a black pixel at (5, 5), a white one at (7, 7) and a
// red one in its corner.
QIcon MarkedIcon() {
  QImage picture(kIconSize, kIconSize, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  picture.setPixel(0, 0, qRgb(255, 0, 0));
  picture.setPixel(5, 5, qRgb(0, 0, 0));
  picture.setPixel(7, 7, qRgb(255, 255, 255));
  return QIcon(QPixmap::fromImage(picture));
}

QImage Drawn(const QRect& cell, int state, bool emboss) {
  QImage image(60, 60, QImage::Format_RGB32);
  image.fill(kGround);
  QPainter painter(&image);
  DrawIconCentred(painter, cell, MarkedIcon(), state, emboss, QGuiApplication::palette());
  return image;
}

TEST(MenuLookIcons, APictureStandsCentredWithHalvesToTheEvenSide) {
  struct Case {
    int side, offset;
  };
  // 20: the menu's icon cell; 25: a picker cell (4.5 becomes 4); 23: 3.5 becomes 4.
  for (const Case c : {Case{16, 0}, Case{20, 2}, Case{21, 2}, Case{23, 4}, Case{25, 4}}) {
    const QImage image = Drawn(QRect(10, 20, c.side, c.side), kIconNormal, true);
    EXPECT_EQ(At(image, 10 + c.offset, 20 + c.offset), "#ff0000") << c.side;
    EXPECT_EQ(At(image, 15 + c.offset, 25 + c.offset), "#000000") << c.side;
  }
}

TEST(MenuLookIcons, TheDisabledFormPaintsOnlyTheShape) {
  const QRect cell(10, 10, kIconSize, kIconSize);
  struct Probe {
    int x, y;
    std::string colour;
  };
  struct Case {
    const char* name;
    int state;
    bool emboss;
    std::vector<Probe> probes;
  };
  const Case cases[] = {
      {"as it is",
       kIconNormal,
       true,
       {{10, 10, "#ff0000"}, {15, 15, "#000000"}, {17, 17, "#ffffff"}, {14, 14, Ground()}}},
      {"embossed: lit at its place, shadow up and left",
       kIconDisabled,
       true,
       {{10, 10, Name(SystemColour::ButtonHighlight)},
        {9, 9, Name(SystemColour::ButtonShadow)},
        {15, 15, Name(SystemColour::ButtonHighlight)},
        {14, 14, Name(SystemColour::ButtonShadow)},
        {17, 17, Ground()},
        {16, 16, Ground()}}},
      {"flat: gray text at its place",
       kIconDisabled,
       false,
       {{15, 15, Name(SystemColour::GrayText)}, {14, 14, Ground()}, {17, 17, Ground()}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage image = Drawn(cell, c.state, c.emboss);
    for (const Probe& probe : c.probes) {
      EXPECT_EQ(At(image, probe.x, probe.y), probe.colour) << probe.x << "," << probe.y;
    }
  }
}

TEST(MenuLookIcons, AnImageListGivesNoPictureOutsideItself) {
  QImage red(kIconSize, kIconSize, QImage::Format_ARGB32);
  red.fill(Qt::red);
  const ImageList list({red, red});
  EXPECT_EQ(list.count(), 2);
  EXPECT_FALSE(list.icon(1).isNull());
  EXPECT_EQ(list.image(0), red);
  for (int index : {-1, 2}) {
    EXPECT_TRUE(list.icon(index).isNull()) << index;
    EXPECT_TRUE(list.image(index).isNull()) << index;
  }
}

}  // namespace
}  // namespace credora::menulook
