/*
 * Checks that the date and time stamps follow the clock given to SetClock: a fixed clock gives
 * exact eight-digit dates, day first or year first, and 24-hour times, and an empty clock falls
 * back to the real time.
 */
#include "convert/clock.h"

#include <gtest/gtest.h>

namespace credora {
namespace {

TEST(Clock, StampsFollowTheFixedClock) {
  SetClock(FixedClock({2026, 12, 6, 14, 5, 9}));
  EXPECT_EQ(DateStamp(DatePicture::DayMonthYear), "06122026");
  EXPECT_EQ(DateStamp(DatePicture::YearMonthDay), "20261206");
  EXPECT_EQ(TimeStamp(), "14:05:09");
  SetClock(FixedClock({2007, 1, 28, 23, 59, 0}));
  EXPECT_EQ(DateStamp(DatePicture::DayMonthYear), "28012007");
  EXPECT_EQ(TimeStamp(), "23:59:00");  // 24-hour
  SetClock({});
  EXPECT_GE(Now().year, 2024);
  EXPECT_EQ(DateStamp(DatePicture::YearMonthDay).size(), 8u);
}

}  // namespace
}  // namespace credora
