// The one clock of the application: today's date and the time, fixable by tests.
#pragma once

#include <functional>
#include <string>

namespace credora {

struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;   // 0..23
  int minute = 0;
  int second = 0;
};

using ClockFunction = std::function<LocalDateTime()>;
void SetClock(ClockFunction clock);  // an empty function restores the system clock
LocalDateTime Now();

// A fixed clock for tests and tools.
ClockFunction FixedClock(LocalDateTime at);

enum class DatePicture { DayMonthYear, YearMonthDay };  // "ddMMyyyy", "yyyyMMdd"
std::string DateStamp(DatePicture picture);
std::string DateStampOf(const LocalDateTime& when, DatePicture picture);
// The local time, 24-hour, "HH:mm:ss" on every machine: the log and the documents read the
// same whatever the user's time format (the local time zone still applies).
std::string TimeStamp();
std::string TimeStampOf(const LocalDateTime& when);

}  // namespace credora
