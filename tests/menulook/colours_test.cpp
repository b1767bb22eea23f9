// The menu look's arithmetic and colour operations, on values worked out by hand.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <climits>

#include "menulook/colours.h"
#include "menulook/rounding.h"

namespace credora::menulook {
namespace {

TEST(MenuLookRounding, MulDivRoundsHalvesAwayFromZeroAndFailsAsMinusOne) {
  struct Case {
    int a, b, c, result;
  };
  const Case cases[] = {
      {16, 128, 255, 8},                     // 8.03
      {7, 255, 10, 179},                     // 178.5 goes up
      {-7, 255, 10, -179},                   // and down below zero
      {3, 48, 10, 14},                       // 14.4
      {255, 0, 255, 0},                      // nothing to add
      {5, 5, 0, -1},                         // no divisor
      {INT_MAX, 4, 2, -1},                   // does not fit 32 bits
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX},  // the product is exact
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << " * " << c.b << " / " << c.c;
  }
}

TEST(MenuLookRounding, HalvingRoundsHalvesToTheEvenNeighbour) {
  const int cases[][2] = {{9, 4},  {11, 6},  {4, 2},   {0, 0},
                          {-1, 0}, {-3, -2}, {-4, -2}, {INT_MIN, INT_MIN / 2}};
  for (const auto& c : cases) EXPECT_EQ(HalfRoundedToEven(c[0]), c[1]) << c[0];
}

TEST(MenuLookColours, LightenDarkenAndMixWorkChannelByChannel) {
  const QColor grey(239, 239, 239);
  const QColor blue(48, 140, 198);
  struct Case {
    const char* name;
    QColor result;
    QColor expected;
  };
  const Case cases[] = {
      {"halfway to white", LightenColour(128, grey), QColor(247, 247, 247)},
      {"lighten 96", LightenColour(96, blue), QColor(126, 183, 219)},
      {"lighten nothing", LightenColour(0, blue), blue},
      {"lighten all the way", LightenColour(255, blue), QColor(255, 255, 255)},
      {"darken 96", DarkenColour(96, QColor(190, 190, 190)), QColor(118, 118, 118)},
      {"darken 8", DarkenColour(8, blue), QColor(46, 136, 192)},
      {"darken all the way", DarkenColour(255, blue), QColor(0, 0, 0)},
      {"seven parts white, three blue", MixColours(QColor(255, 255, 255), blue),
       QColor(193, 221, 238)},
      {"a mix of two whites stays at 255", MixColours(Qt::white, Qt::white), QColor(255, 255, 255)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result.name(), c.expected.name()) << c.name;
}

class ScreenDepthTest : public ::testing::Test {
 protected:
  void TearDown() override { SetScreenDepthSource({}); }
};

TEST_F(ScreenDepthTest, AnUnknownDepthCountsAsEightBits) {
  struct Case {
    int reported, depth;
  };
  for (const Case c : {Case{-1, 8}, Case{8, 8}, Case{16, 16}, Case{32, 32}}) {
    SetScreenDepthSource([c] { return c.reported; });
    EXPECT_EQ(ScreenDepth(), c.depth) << c.reported;
  }
}

TEST_F(ScreenDepthTest, SelectionColourIsThePlainWindowColourUpToEightBits) {
  const QColor window = SysColour(SystemColour::Window);
  const QColor mixed = MixColours(window, SysColour(SystemColour::Highlight));
  ASSERT_NE(window, mixed);
  struct Case {
    int depth;
    QColor expected;
  };
  for (const Case& c : {Case{4, window}, Case{8, window}, Case{16, mixed}, Case{32, mixed}}) {
    SetScreenDepthSource([&c] { return c.depth; });
    EXPECT_EQ(SelectionColour().name(), c.expected.name()) << c.depth;
  }
}

TEST(MenuLookColours, GradientRunsFromTheFirstColourToTheSecond) {
  const QColor from(247, 247, 247);
  const QColor to(239, 239, 239);
  for (bool vertical : {false, true}) {
    SCOPED_TRACE(vertical ? "top to bottom" : "left to right");
    QImage image(30, 30, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
      QPainter painter(&image);
      FillGradient(painter, QRect(5, 5, 20, 20), from, to, vertical);
    }
    // Along the ramp: the first and last lines carry the two colours, the lines between step
    // down without going back; across it every pixel of a line is alike.
    int previous = 256;
    for (int i = 0; i < 20; ++i) {
      const QColor along = image.pixelColor(vertical ? 9 : 5 + i, vertical ? 5 + i : 9);
      const QColor across = image.pixelColor(vertical ? 24 : 5 + i, vertical ? 5 + i : 24);
      EXPECT_EQ(along, across) << i;
      EXPECT_LE(along.red(), previous) << i;
      previous = along.red();
    }
    EXPECT_EQ(image.pixelColor(5, 5).name(), from.name());
    EXPECT_EQ(image.pixelColor(24, 24).name(), to.name());
    // Nothing outside the rectangle.
    EXPECT_EQ(image.pixelColor(4, 10), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(25, 10), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(10, 25), QColor(Qt::black));
  }
}

}  // namespace
}  // namespace credora::menulook
