// The pieces of the CSV export: RFC 4180 fields and rows, the records' 8-bit text as UTF-8,
// amounts as plain decimals and stamps as ISO 8601 dates, whatever the locale.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "convert/amount.h"

namespace credora {

// The records' texts are Latin-1: each byte is the code point of the same number.
std::string Latin1ToUtf8(std::string_view text);

// The field as it stands in a row: in double quotes, with quotes doubled, when it holds a comma,
// a quote, a carriage return or a line feed; as it is otherwise.
std::string CsvField(std::string_view text);
// The fields joined by commas and ended by "\r\n".
std::string CsvRow(const std::vector<std::string>& fields);

// Two decimal places, "-" before a negative value, "." as the point, no grouping: "1234.50",
// "-3.00", "0.00". Rounded as the program shows amounts (half to even on the hundredths).
// Empty for a value that is not a finite number.
std::string PlainAmount(Amount value);

enum class StampOrder { kDayFirst, kYearFirst };  // "ddMMyyyy", "yyyyMMdd"
// "yyyy-MM-dd"; a text that is not such a date is given back as it is (as UTF-8).
std::string IsoDate(std::string_view stamp, StampOrder order);

}  // namespace credora
