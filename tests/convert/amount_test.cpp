#include "convert/amount.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace credora {
namespace {

locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

struct ParseCase {
  const char* text;
  bool accepted;
  long double value;  // compared exactly when accepted
};

TEST(ParseAmount, AcceptsExactlyTheDocumentedForm) {
  const ParseCase cases[] = {
      {"12.5", true, 12.5L},
      {"   12.5", true, 12.5L},
      {"12.5 ", false, 0},
      {"1,000", false, 0},
      {"+3", true, 3.0L},
      {"-3", true, -3.0L},
      {"1e3", true, 1000.0L},
      {"1E3", true, 1000.0L},
      {"1e+3", true, 1000.0L},
      {"25e-1", true, 2.5L},
      {"1e", false, 0},
      {"1e+", false, 0},
      {"1e4932", false, 0},
      {"1e4931", true, 1e4931L},
      {"1e04931", true, 1e4931L},  // the exponent's value counts, not its digits
      {"1e-4932", false, 0},
      {"-1e-4931", true, -1e-4931L},
      {"1e+-3", false, 0},
      {".", false, 0},
      {"+", false, 0},
      {"-", false, 0},
      {"", false, 0},
      {"    ", false, 0},
      {"0.000", true, 0.0L},
      {"0", true, 0.0L},
      {"-0", true, 0.0L},
      {".5", true, 0.5L},
      {"5.", true, 5.0L},
      {"1.2.3", false, 0},
      {"2,5", false, 0},
      {"12 ", false, 0},
      {" - 3", false, 0},
      {"--3", false, 0},
      {"3-", false, 0},
      {"0x10", false, 0},
      {"inf", false, 0},
      {"nan", false, 0},
      {"1e2", true, 100.0L},
      {"123456789012345678", true, 123456789012345678.0L},
      {"1234567890123456789", false, 0},
      {"12345678901234567890", false, 0},  // zeros before the point still count
      {"000000000000000000001", true, 1.0L},
      {"0.0000000000000000000000001", true, 1e-25L},
      {"9.87654321098765432000", true, 9.87654321098765432L},  // zeros past the 18th digit
      {"9.87654321098765432100", false, 0},                    // its 19th significant digit is a 1
      {"9.876543210987654321", false, 0},
      {"999999999999999999e4931", false, 0},  // overflows the extended range: refused
      {"1300.00", true, 1300.0L},
      {"433.50", true, 433.5L},
  };
  for (const auto& c : cases) {
    Amount out = 77.0L;
    const bool accepted = ParseAmount(c.text, out);
    EXPECT_EQ(accepted, c.accepted) << '"' << c.text << '"';
    if (accepted && c.accepted) {
      EXPECT_EQ(out, c.value) << '"' << c.text << '"';
    } else if (!accepted) {
      EXPECT_EQ(out, 77.0L) << "destination touched by refused \"" << c.text << '"';
    }
  }
}

TEST(ParseAmount, ZeroIsPositiveZero) {
  Amount out = 1;
  ASSERT_TRUE(ParseAmount("-0.00", out));
  EXPECT_FALSE(std::signbit(out));
}

TEST(ParseAmount, IsCorrectlyRoundedOutsideTheExactRange) {
  // Values needing more than one rounding step: compare with the C library's correctly rounded
  // conversion of the same text (in the C locale: the test's own may write a decimal comma).
  const char* texts[] = {"123456789012345678e-40",
                         "1.5e300",
                         "7e-4000",
                         "314159265358979323e100",
                         "0.1",
                         "0.3",
                         "2.675",
                         "1e-4931",
                         "999999999999999999e4900"};
  for (const char* text : texts) {
    Amount out = 0;
    ASSERT_TRUE(ParseAmount(text, out)) << text;
    EXPECT_EQ(out, strtold_l(text, nullptr, CLocale())) << text;
  }
}

struct FormatCase {
  long double value;
  const char* text;
};

TEST(FormatAmount, FollowsTheTwoDecimalRules) {
  const FormatCase cases[] = {
      {0.0L, " 0"},
      {-0.0L, " 0"},
      {2.5L, " 2.50"},
      {-0.5L, "-0.50"},
      {9.999L, " 10.00"},
      {2345.5L, " 2345.50"},
      {0.5L, " 0.50"},
      {-7.0L, "-7.00"},
      {0.001L, " 0.00"},
      {-0.001L, "-0.00"},
      {0.125L, " 0.12"},  // exact half goes to even
      {0.375L, " 0.38"},
      {1300.0L, " 1300.00"},
      {433.0L, " 433.00"},
      {99999999999999.0L, " 99999999999999.00"},
      {500000000000000.0L, " 500000000000000.0"},
      {-123456789012345.25L, "-123456789012345.2"},
      {1234567890123456.0L, " 1234567890123456"},
      // A carry up to a threshold takes that threshold's form: never 17 significant digits.
      {99999999999999.999L, " 100000000000000.0"},
      {-999999999999999.97L, "-1000000000000000"},
      {9999999999999999.7L, " 1.000000000000000E+0016"},
      {1e16L, " 1.000000000000000E+0016"},
      {-2.5e100L, "-2.500000000000000E+0100"},
      {1.5e-20L, " 0.00"},
      {std::numeric_limits<long double>::max(), " 1.189731495357232E+4932"},
  };
  for (const auto& c : cases) {
    bool ok = false;
    EXPECT_EQ(FormatAmount(c.value, &ok), c.text) << static_cast<double>(c.value);
    EXPECT_TRUE(ok);
  }
}

TEST(FormatAmount, SpecialValues) {
  bool ok = true;
  EXPECT_EQ(FormatAmount(std::numeric_limits<Amount>::infinity(), &ok), "+INFINITY");
  EXPECT_TRUE(ok);
  EXPECT_EQ(FormatAmount(-std::numeric_limits<Amount>::infinity(), &ok), "-INFINITY");
  EXPECT_EQ(FormatAmount(std::numeric_limits<Amount>::quiet_NaN(), &ok), "ERROR");
  EXPECT_FALSE(ok);
}

TEST(FormatAmount, ParsesBackToTheShownValue) {
  // The loan arithmetic parses shown totals back; the round trip must be stable.
  const long double values[] = {1300.0L, 433.333333333L, 0.01L, 12345678.905L, 1e13L};
  for (long double v : values) {
    const std::string shown = FormatAmount(v);
    Amount back = 0;
    ASSERT_TRUE(ParseAmount(shown, back)) << shown;
    EXPECT_EQ(FormatAmount(back), shown);
  }
}

TEST(CompareAndClassify, AreExact) {
  const Amount nan = std::numeric_limits<Amount>::quiet_NaN();
  EXPECT_EQ(CompareAmounts(25, 25), AmountOrder::Equal);
  EXPECT_EQ(CompareAmounts(25, 24.99L), AmountOrder::Greater);
  EXPECT_EQ(CompareAmounts(24.99L, 25), AmountOrder::Less);
  EXPECT_EQ(CompareAmounts(nan, 1), AmountOrder::Invalid);
  EXPECT_EQ(CompareAmounts(1, nan), AmountOrder::Invalid);
  EXPECT_EQ(CompareAmounts(1.0L, 1.0L + 1e-18L), AmountOrder::Less);  // no tolerance

  EXPECT_EQ(ClassifyAmount(nan), kAmountInvalid);
  EXPECT_EQ(ClassifyAmount(0), kAmountValid | kAmountZero | kAmountBelowOne);
  EXPECT_EQ(ClassifyAmount(-0.4L), kAmountValid | kAmountNegative | kAmountBelowOne);
  EXPECT_EQ(ClassifyAmount(5), kAmountValid);
  EXPECT_EQ(ClassifyAmount(-std::numeric_limits<Amount>::infinity()),
            kAmountValid | kAmountNegative | kAmountInfinite);
}

TEST(AmountBytes, HoldExactlyTenLittleEndianBytes) {
  AmountBytes stored;
  std::memset(stored.bytes, 0xAB, sizeof stored.bytes);
  StoreAmount(stored, 1.0L);
  // 1.0: significand 0x8000000000000000, exponent 0x3FFF.
  const unsigned char expected[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
  EXPECT_EQ(std::memcmp(stored.bytes, expected, 10), 0);
  EXPECT_EQ(LoadAmount(stored), 1.0L);

  StoreAmount(stored, -5300.5L);
  EXPECT_EQ(LoadAmount(stored), -5300.5L);
}

TEST(AmountBytes, DamagedPatternsAreShownAsErrorNotGarbage) {
  // A pattern with a non-zero exponent but the explicit integer bit clear (an "unnormal") is not
  // a number to the x87 unit: it must format as ERROR and classify as invalid.
  AmountBytes stored;
  for (int seed = 1; seed < 256; ++seed) {
    for (int i = 0; i < 10; ++i) stored.bytes[i] = static_cast<std::uint8_t>(seed * 37 + i * 11);
    stored.bytes[7] = static_cast<std::uint8_t>(stored.bytes[7] & 0x7F);  // integer bit clear
    stored.bytes[8] = static_cast<std::uint8_t>(seed);                    // exponent non-zero
    const Amount v = LoadAmount(stored);
    EXPECT_EQ(FormatAmount(v), "ERROR") << seed;
    EXPECT_EQ(ClassifyAmount(v), kAmountInvalid) << seed;
  }
}

}  // namespace
}  // namespace credora
