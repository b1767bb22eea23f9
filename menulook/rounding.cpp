#include "menulook/rounding.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace credora::menulook {

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  const bool negative = (product < 0) != (c < 0);
  const std::int64_t divisor = std::llabs(static_cast<std::int64_t>(c));
  std::int64_t result = (std::llabs(product) + divisor / 2) / divisor;
  if (negative) result = -result;
  if (result < std::numeric_limits<int>::min() || result > std::numeric_limits<int>::max()) {
    return -1;
  }
  return static_cast<int>(result);
}

int HalfRoundedToEven(int n) {
  // Floor halving, then an odd n lands on a half: take the even one of its two neighbours.
  const std::int64_t wide = n;
  const std::int64_t floor = wide >= 0 ? wide / 2 : -((-wide + 1) / 2);
  if (wide % 2 == 0) return static_cast<int>(floor);
  return static_cast<int>(floor % 2 == 0 ? floor : floor + 1);
}

}  // namespace credora::menulook
