// Reading the numbers of a stored loan record for printing.
#pragma once

#include <cstdint>
#include <cstring>

#include "convert/amount.h"
#include "store/records.h"

namespace credora {

// The months-left field: signed 32-bit little-endian.
inline std::int32_t StoredMonthsLeft(const LoanRecord& loan) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | loan.monthsLeft[i];
  std::int32_t months;
  std::memcpy(&months, &value, sizeof months);
  return months;
}

}  // namespace credora
