#include "store/records.h"

#include <cstring>

namespace credora {
namespace {

// The files are little-endian whatever the host is; bytes are assembled one by one so that no
// unaligned or type-punned access is made on the packed fields.
std::uint32_t LoadLittle32(const std::uint8_t (&bytes)[4]) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void StoreLittle32(std::uint8_t (&bytes)[4], std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

bool IsUsed(const AccountRecord& record) {
  return LoadLittle32(record.usedMarker) == kUsedMarker;
}

void MarkUsed(AccountRecord& record) {
  StoreLittle32(record.usedMarker, kUsedMarker);
  std::memcpy(record.lineEnd, "\r\n", 2);
}

std::int32_t MonthsLeft(const LoanRecord& record) {
  const std::uint32_t raw = LoadLittle32(record.monthsLeft);
  std::int32_t months;
  std::memcpy(&months, &raw, sizeof months);  // two's complement reinterpretation
  return months;
}

void SetMonthsLeft(LoanRecord& record, std::int32_t months) {
  std::uint32_t raw;
  std::memcpy(&raw, &months, sizeof raw);
  StoreLittle32(record.monthsLeft, raw);
}

}  // namespace credora
