// The conversions as the program uses them, recorded for the comparison between locales, and
// the locale this process runs in (which the comparison checks before it compares).
#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "convert/amount.h"
#include "convert/clock.h"
#include "convert/text.h"
#include "tests/locale/transcript.h"

namespace credora::test {
namespace {

std::string StoredHex(Amount value) {
  AmountBytes stored;
  StoreAmount(stored, value);
  return Hex(std::string_view(reinterpret_cast<const char*>(stored.bytes), sizeof stored.bytes));
}

// Recorded under "locale", which the comparison reads and leaves out: what the C library and
// the toolkit took from the environment when the application object was made.
TEST(Outputs, LocaleOfThisRun) {
  const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
  const QLocale toolkit = QLocale::system();
  Record("locale", std::string("numeric=") + (numeric ? numeric : "?") +
                       " point=" + std::localeconv()->decimal_point +
                       " toolkit=" + toolkit.name().toStdString() +
                       " point=" + toolkit.decimalPoint().toStdString());
}

TEST(Outputs, AmountsShownAndReadBack) {
  constexpr Amount kInfinity = std::numeric_limits<Amount>::infinity();
  const Amount values[] = {0.0L,
                           -0.0L,
                           2.5L,
                           -0.5L,
                           9.999L,
                           2345.5L,
                           0.001L,
                           -0.001L,
                           0.125L,
                           1300.0L,
                           433.5L,
                           99999999999999.999L,
                           500000000000000.0L,
                           1234567890123456.0L,
                           1e16L,
                           -2.5e100L,
                           9.649975587199690e2325L,
                           -3.3e-7L,
                           std::numeric_limits<Amount>::max(),
                           std::numeric_limits<Amount>::denorm_min(),
                           kInfinity,
                           -kInfinity,
                           std::numeric_limits<Amount>::quiet_NaN()};
  for (const Amount value : values) {
    bool ok = false;
    const std::string shown = FormatAmount(value, &ok);
    Amount again = 0;
    const bool readBack = ParseAmount(shown, again);
    Record("FormatAmount " + StoredHex(value),
           "\"" + shown + "\" ok=" + (ok ? "1" : "0") +
               (readBack ? " reads back as " + StoredHex(again) : " does not read back"));
    // What the program shows, it reads back: only the infinities, "ERROR" and amounts beyond
    // the largest typed exponent are written in forms no one can type.
    const bool typeable =
        ok && shown.find('I') == std::string::npos && shown.find("E+4932") == std::string::npos;
    EXPECT_EQ(readBack, typeable) << '"' << shown << '"';
    if (readBack && again != 0) {
      EXPECT_EQ(FormatAmount(again), shown);
    }
  }
}

TEST(Outputs, AmountsTyped) {
  const char* const texts[] = {"12.5",
                               "   12.5",
                               "12.5 ",
                               "1,000",
                               "2,5",
                               "1 000",
                               "1.5e300",
                               "0.1",
                               "433.50",
                               "-7e-3",
                               "1e4931",
                               "1e4932",
                               ".5",
                               "5.",
                               "9.87654321098765432100",
                               " 9.649975587199690E+2325",
                               "1E+0016"};
  for (const char* text : texts) {
    Amount value = 77;
    const bool accepted = ParseAmount(text, value);
    Record(std::string("ParseAmount \"") + text + "\"",
           accepted ? StoredHex(value) + " \"" + FormatAmount(value) + "\"" : "refused");
  }
  // A decimal comma is never taken for a point, whatever the locale writes.
  Amount value = 77;
  EXPECT_FALSE(ParseAmount("2,5", value));
  EXPECT_TRUE(ParseAmount(" 9.649975587199690E+2325", value));
}

TEST(Outputs, CountersAndSmallNumbers) {
  for (const std::uint32_t value : {0u, 41u, 999999999u, 4294967295u}) {
    Record("FormatCounter " + std::to_string(value), FormatCounter(value));
  }
  for (const std::int32_t value : {0, -5, 1234567, std::numeric_limits<std::int32_t>::min()}) {
    std::string longText;
    const int written = FormatLong(value, longText);
    Record("FormatSigned/FormatLong " + std::to_string(value),
           FormatSigned(value) + " " + longText + " " + std::to_string(written));
  }
  Record("PadWithZeros", PadWithZeros("123", 6) + " " + PadWithZeros("7654321", 6));
  Record("ParseDigits", std::to_string(ParseDigits("0000012345")) + " " +
                            std::to_string(ParseDigits("4294967296")));
  char counter[10] = "99";
  const bool stepped = StepCounter(counter);
  Record("StepCounter 99", std::string(FieldText(counter)) + (stepped ? " stepped" : " refused"));
}

TEST(Outputs, DateAndTimeStamps) {
  for (const LocalDateTime& at :
       {LocalDateTime{2026, 12, 6, 14, 5, 9}, LocalDateTime{2007, 1, 28, 23, 59, 0},
        LocalDateTime{2006, 10, 6, 0, 0, 1}}) {
    SetClock(FixedClock(at));
    Record("stamps", DateStamp(DatePicture::DayMonthYear) + " " +
                         DateStamp(DatePicture::YearMonthDay) + " " + TimeStamp());
  }
  SetClock({});
}

}  // namespace
}  // namespace credora::test
