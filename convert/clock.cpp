#include "convert/clock.h"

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

// The last `width` decimal digits of `value`, with leading zeros: digits only, on any machine.
void AppendDigits(std::string& out, int value, int width) {
  char digits[4];
  unsigned rest = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  for (int i = width - 1; i >= 0; --i, rest /= 10) digits[i] = static_cast<char>('0' + rest % 10);
  out.append(digits, static_cast<std::size_t>(width));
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
  std::string text;
  if (picture == DatePicture::DayMonthYear) {
    AppendDigits(text, when.day, 2);
    AppendDigits(text, when.month, 2);
    AppendDigits(text, when.year, 4);
  } else {
    AppendDigits(text, when.year, 4);
    AppendDigits(text, when.month, 2);
    AppendDigits(text, when.day, 2);
  }
  return text;
}

std::string DateStamp(DatePicture picture) {
  return DateStampOf(Now(), picture);
}

std::string TimeStampOf(const LocalDateTime& when) {
  std::string text;
  AppendDigits(text, when.hour, 2);
  text += ':';
  AppendDigits(text, when.minute, 2);
  text += ':';
  AppendDigits(text, when.second, 2);
  return text;
}

std::string TimeStamp() {
  return TimeStampOf(Now());
}

}  // namespace credora
