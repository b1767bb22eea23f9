// The rounded integer arithmetic of the preview's page geometry.
#pragma once

#include <cstdint>

namespace credora::preview {

// numerator / denominator rounded to the nearest integer, halves to the even neighbour, and
// clamped to the 32-bit range. A zero denominator gives 0 rather than a trap.
int RoundedQuotient(std::int64_t numerator, std::int64_t denominator);

// round(a·b/c): the product is exact in 64 bits, then the quotient is rounded to nearest,
// halves to even.
int MulDivRound(int a, int b, int c);

// The desktop platform's multiply-divide: a·b/c with halves rounded away from zero; -1 when c
// is 0 or the result does not fit 32 bits. Used where the platform's call was used.
int MulDiv(int a, int b, int c);

}  // namespace credora::preview
