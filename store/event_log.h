// LOGFLE.dat: one line per committed change, "message,ddMMyyyy,HH:mm:ss\r\n", append only.
#pragma once

#include <string>
#include <string_view>

namespace credora {

struct LogStamp {
  std::string date;  // "ddMMyyyy"
  std::string time;  // the time text written, which the documents print
  bool written = false;
};

// The line for `message` with today's date and time, "\r\n" included; `stamp` gets the date
// and time it holds.
std::string ComposeLogLine(std::string_view message, LogStamp& stamp);

// Appends the line with today's date and time and flushes it to disk before returning; a line
// that cannot be written whole is not left in part.
LogStamp AppendLog(std::string_view message);

}  // namespace credora
