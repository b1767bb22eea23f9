#include "convert/clock.h"

#include <cstdio>
#include <ctime>

namespace credora {
namespace {

ClockFunction& ClockSlot() {
  static ClockFunction clock;
  return clock;
}

LocalDateTime SystemNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace

void SetClock(ClockFunction clock) {
  ClockSlot() = std::move(clock);
}

LocalDateTime Now() {
  return ClockSlot() ? ClockSlot()() : SystemNow();
}

ClockFunction FixedClock(LocalDateTime at) {
  return [at] { return at; };
}

std::string DateStampOf(const LocalDateTime& when, DatePicture picture) {
  char text[16];
  if (picture == DatePicture::DayMonthYear) {
    std::snprintf(text, sizeof text, "%02d%02d%04d", when.day % 100, when.month % 100,
                  when.year % 10000);
  } else {
    std::snprintf(text, sizeof text, "%04d%02d%02d", when.year % 10000, when.month % 100,
                  when.day % 100);
  }
  return text;
}

std::string DateStamp(DatePicture picture) {
  return DateStampOf(Now(), picture);
}

std::string TimeStampOf(const LocalDateTime& when) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", when.hour % 100, when.minute % 100,
                when.second % 100);
  return text;
}

std::string TimeStamp() {
  return TimeStampOf(Now());
}

}  // namespace credora
