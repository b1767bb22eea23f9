#include "store/csv.h"

#include <charconv>
#include <cmath>

namespace credora {

std::string Latin1ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
    } else {
      out += static_cast<char>(0xC0 | (byte >> 6));
      out += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return out;
}

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string CsvRow(const std::vector<std::string>& fields) {
  std::string row;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) row += ',';
    row += CsvField(fields[i]);
  }
  row += "\r\n";
  return row;
}

std::string PlainAmount(Amount value) {
  if (!std::isfinite(value)) return {};
  const Amount cents = std::nearbyint(value * 100);  // ties to even, as amounts are shown
  // Whole hundredths have no fraction left: their digits, exact and untouched by any locale.
  char digits[6000];
  const char* const end =
      std::to_chars(digits, digits + sizeof digits, std::fabs(cents), std::chars_format::fixed, 0)
          .ptr;
  std::string whole(digits, static_cast<std::size_t>(end - digits));
  if (whole.size() < 3) whole.insert(0, 3 - whole.size(), '0');
  std::string text;
  if (cents < 0) text += '-';
  text.append(whole, 0, whole.size() - 2);
  text += '.';
  text.append(whole, whole.size() - 2, 2);
  return text;
}

std::string IsoDate(std::string_view stamp, StampOrder order) {
  const bool digits =
      stamp.size() == 8 && stamp.find_first_not_of("0123456789") == std::string_view::npos;
  if (!digits) return Latin1ToUtf8(stamp);
  const std::string_view year =
      order == StampOrder::kDayFirst ? stamp.substr(4, 4) : stamp.substr(0, 4);
  const std::string_view month =
      order == StampOrder::kDayFirst ? stamp.substr(2, 2) : stamp.substr(4, 2);
  const std::string_view day =
      order == StampOrder::kDayFirst ? stamp.substr(0, 2) : stamp.substr(6, 2);
  const int monthNumber = (month[0] - '0') * 10 + (month[1] - '0');
  const int dayNumber = (day[0] - '0') * 10 + (day[1] - '0');
  if (monthNumber < 1 || monthNumber > 12 || dayNumber < 1 || dayNumber > 31) {
    return std::string(stamp);
  }
  return std::string(year) + "-" + std::string(month) + "-" + std::string(day);
}

}  // namespace credora
