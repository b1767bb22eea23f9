// The rounded integer arithmetic behind every page position of the preview.
#include "preview/page_arithmetic.h"

#include <gtest/gtest.h>

#include <climits>

namespace credora::preview {
namespace {

// RoundedQuotient rounds to the nearest integer, and an exact half goes to the even neighbour on
// either sign: 5/2 gives 2, 7/2 gives 4 and -7/2 gives -4. A zero denominator yields 0. Quotients
// beyond int clamp to INT_MAX or INT_MIN, as 2^40/1 shows.
TEST(PageArithmetic, QuotientsRoundToNearestWithHalvesToEven) {
  struct Case {
    std::int64_t numerator, denominator;
    int expected;
  };
  const Case cases[] = {
      {5, 2, 2},
      {7, 2, 4},
      {3, 2, 2},
      {1, 2, 0},
      {-5, 2, -2},
      {-7, 2, -4},
      {-1, 2, 0},
      {1, -2, 0},
      {-3, -2, 2},
      {2, 3, 1},
      {1, 3, 0},
      {-2, 3, -1},
      {984, 832, 1},
      {984, 424, 2},
      {984, 220, 4},
      {700, 280, 2},
      {1000, 0, 0},
      {-1000, 0, 0},
      {1LL << 40, 1, INT_MAX},
      {-(1LL << 40), 1, INT_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.numerator << " / " << c.denominator);
    EXPECT_EQ(RoundedQuotient(c.numerator, c.denominator), c.expected);
  }
}

// MulDivRound works from the exact product, so INT_MAX*INT_MAX/INT_MAX comes back as INT_MAX
// instead of wrapping. Halves round to even: 1*1/2 gives 0 and 3*1/2 gives 2. A result past int
// clamps, as INT_MAX*2/1 does. Worked: 100*1000/600 is 166.67, so 167.
TEST(PageArithmetic, ScaledValuesRoundTheExactProduct) {
  struct Case {
    int a, b, c, expected;
  };
  const Case cases[] = {
      {8500, 1440, 1000, 12240},
      {11000, 1440, 1000, 15840},
      {750, 1440, 1000, 1080},
      {1000, 1440, 1000, 1440},
      {12240, 96, 1440, 816},
      {15840, 96, 1440, 1056},
      {12240, 48, 1440, 408},
      {96, 59, 100, 57},
      {96, 25, 100, 24},
      {1, 1, 2, 0},
      {3, 1, 2, 2},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {INT_MAX, 2, 1, INT_MAX},
      {5100, 1000, 600, 8500},
      {100, 1000, 600, 167},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " * " << c.b << " / " << c.c);
    EXPECT_EQ(MulDivRound(c.a, c.b, c.c), c.expected);
  }
}

// MulDiv instead rounds halves away from zero, so 5/2 is 3 and -5/2 is -3. It returns -1 for a
// zero divisor or for a result past int.
TEST(PageArithmetic, PlatformMultiplyDivideRoundsHalvesAwayFromZero) {
  struct Case {
    int a, b, c, expected;
  };
  const Case cases[] = {
      {200, 96, 72, 267}, {200, 120, 72, 333},   {5, 1, 2, 3},         {-5, 1, 2, -3},
      {5, -1, 2, -3},     {1008, 100, 848, 119}, {638, 100, 1088, 59}, {-6, 100, 848, -1},
      {1, 1, 0, -1},      {INT_MAX, 4, 2, -1},   {0, 5, 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " * " << c.b << " / " << c.c);
    EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected);
  }
}

}  // namespace
}  // namespace credora::preview
