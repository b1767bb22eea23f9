// Money, stock and rates: 80-bit x87 extended values, exact in files, rounded only when shown.
//
// Every conversion between numbers and text in convert/ (amounts here, counters in text.h,
// date and time stamps in clock.h) gives and takes the same bytes whatever the process's
// locale: the toolkit switches the C library to the user's locale at start, so nothing here
// goes through a routine that follows it ("." is the only decimal mark, digits are never
// grouped).
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace credora {

using Amount = long double;
static_assert(std::numeric_limits<Amount>::digits == 64,
              "amounts need the x87 extended format (64-bit significand)");
static_assert(std::numeric_limits<Amount>::max_exponent == 16384, "15-bit exponent expected");

// An amount as it lies in a record: exactly 10 little-endian bytes, no padding.
struct AmountBytes {
  std::uint8_t bytes[10];
};
static_assert(sizeof(AmountBytes) == 10 && alignof(AmountBytes) == 1);

Amount LoadAmount(const AmountBytes& stored);
void StoreAmount(AmountBytes& stored, Amount value);

// Accepts blanks, an optional sign, digits with at most one point, an optional exponent,
// and nothing else; at most 18 significant digits. The value is the correctly rounded
// extended value of the text. On refusal `out` is left untouched and false is returned.
bool ParseAmount(std::string_view text, Amount& out);

// Two decimals, " " or "-" first, " 0" for zero; see the rules in amount.cpp.
// `ok` is false only for a value that is not a number ("ERROR").
std::string FormatAmount(Amount value, bool* ok = nullptr);

enum class AmountOrder { Equal, Greater, Less, Invalid };
AmountOrder CompareAmounts(Amount a, Amount b);

// Marks of ClassifyAmount; Invalid (no bits) for a value that is not a number.
enum AmountMark : unsigned {
  kAmountInvalid = 0,
  kAmountValid = 1u << 0,
  kAmountZero = 1u << 1,
  kAmountNegative = 1u << 2,
  kAmountBelowOne = 1u << 3,  // magnitude below 1, zero included
  kAmountInfinite = 1u << 4,
};
unsigned ClassifyAmount(Amount value);

}  // namespace credora
