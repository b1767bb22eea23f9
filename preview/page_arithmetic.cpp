/*
 * Integer division with rounding for the page geometry. RoundedQuotient floors in 64 bits, rounds
 * halves to even and clamps to int. MulDivRound hands it the exact 64-bit product. MulDiv instead
 * rounds halves away from zero and returns -1 for a zero divisor or an out-of-range result.
 */
#include "preview/page_arithmetic.h"

#include <cstdlib>
#include <limits>

namespace credora::preview {

namespace {

constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();

int Clamp32(std::int64_t value) {
  if (value < kIntMin) return static_cast<int>(kIntMin);
  if (value > kIntMax) return static_cast<int>(kIntMax);
  return static_cast<int>(value);
}

}  // namespace

int RoundedQuotient(std::int64_t numerator, std::int64_t denominator) {
  if (denominator == 0) return 0;
  // Flipping both signs keeps the quotient and makes the denominator positive, which the remainder
  // fix below needs.
  if (denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  // Floor division, then compare the remainder with half the denominator.
  std::int64_t quotient = numerator / denominator;
  std::int64_t remainder = numerator % denominator;
  // C++ division truncates toward zero, and this turns it into floor. Example -7/2: -3 remainder
  // -1 becomes -4 remainder 1, then twice the remainder equals 2 and -4 is even, so -4 stays. For
  // 7/2 the odd 3 becomes 4.
  if (remainder < 0) {
    quotient -= 1;
    remainder += denominator;
  }
  const std::int64_t twice = 2 * remainder;
  if (twice > denominator || (twice == denominator && (quotient & 1) != 0)) quotient += 1;
  return Clamp32(quotient);
}

int MulDivRound(int a, int b, int c) {
  return RoundedQuotient(static_cast<std::int64_t>(a) * b, c);
}

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  const bool negative = (product < 0) != (c < 0);
  const std::int64_t magnitude = std::llabs(product);
  const std::int64_t divisor = std::llabs(static_cast<std::int64_t>(c));
  // Halves are rounded up on the magnitude, then the sign is applied. Example: MulDiv(1, 3, 2) is
  // (3 + 1) / 2 = 2, and MulDiv(-1, 3, 2) is -2.
  std::int64_t result = (magnitude + divisor / 2) / divisor;
  if (negative) result = -result;
  // A true result of -1 looks the same as this failure value.
  if (result < kIntMin || result > kIntMax) return -1;
  return static_cast<int>(result);
}

}  // namespace credora::preview
