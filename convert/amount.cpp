#include "convert/amount.h"

#include <locale.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace credora {
namespace {

constexpr int kMaxSignificantDigits = 18;
constexpr long kMaxExponent = 4931;
// 10^k is exact in the extended format up to k = 27 (5^27 < 2^64), so a single multiply or
// divide of an 18-digit integer by it is already the correctly rounded result.
constexpr int kExactPowers = 27;

struct PowersOfTen {
  Amount value[kExactPowers + 1];
  constexpr PowersOfTen() : value() {
    Amount p = 1;
    for (int k = 0; k <= kExactPowers; ++k, p *= 10) value[k] = p;
  }
};
constexpr PowersOfTen kPowers;

// The C library reads "1.5" with a point only in the C locale, whatever the process's is.
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

// digits * 10^exponent, correctly rounded to extended precision.
Amount ScaleDecimal(std::uint64_t digits, long exponent) {
  if (exponent >= 0 && exponent <= kExactPowers) {
    return static_cast<Amount>(digits) * kPowers.value[exponent];
  }
  if (exponent < 0 && -exponent <= kExactPowers) {
    return static_cast<Amount>(digits) / kPowers.value[-exponent];
  }
  char text[48];
  char* end = std::to_chars(text, text + sizeof text - 1, digits).ptr;
  *end++ = 'e';
  end = std::to_chars(end, text + sizeof text - 1, exponent).ptr;
  *end = '\0';
  return strtold_l(text, nullptr, CLocale());
}

char* WriteDigits(char* out, std::uint64_t value) {
  char reversed[24];
  int n = 0;
  do {
    reversed[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (n > 0) *out++ = reversed[--n];
  return out;
}

}  // namespace

Amount LoadAmount(const AmountBytes& stored) {
  unsigned char raw[sizeof(Amount)] = {};
  std::memcpy(raw, stored.bytes, sizeof stored.bytes);
  Amount value;
  std::memcpy(&value, raw, sizeof value);
  return value;
}

void StoreAmount(AmountBytes& stored, Amount value) {
  unsigned char raw[sizeof(Amount)];
  std::memcpy(raw, &value, sizeof value);
  std::memcpy(stored.bytes, raw, sizeof stored.bytes);  // the padding bytes never reach a file
}

bool ParseAmount(std::string_view text, Amount& out) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;
  if (i == n) return false;

  bool negative = false;
  if (text[i] == '+' || text[i] == '-') {
    negative = text[i] == '-';
    ++i;
  }

  std::uint64_t digits = 0;
  int significant = 0;
  long long scale = 0;  // value = digits * 10^scale before the exponent
  bool seenDigit = false;
  bool seenPoint = false;
  for (; i < n; ++i) {
    const char c = text[i];
    if (c == '.') {
      if (seenPoint) return false;
      seenPoint = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    seenDigit = true;
    if (significant == 0 && c == '0') {
      if (seenPoint) --scale;  // a leading zero after the point only shifts the value
      continue;
    }
    if (significant == kMaxSignificantDigits) {
      // Beyond 18 significant digits only zeros after the point may follow; they are dropped.
      if (!seenPoint || c != '0') return false;
      continue;
    }
    digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    ++significant;
    if (seenPoint) --scale;
  }
  if (!seenDigit) return false;

  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool exponentNegative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      exponentNegative = text[i] == '-';
      ++i;
    }
    long exponent = 0;
    bool exponentDigit = false;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
      exponentDigit = true;
      exponent = exponent * 10 + (text[i] - '0');
      if (exponent > kMaxExponent) return false;
    }
    if (!exponentDigit) return false;
    scale += exponentNegative ? -exponent : exponent;
  }
  if (i != n) return false;

  if (digits == 0) {
    out = 0.0L;
    return true;
  }
  // Far below the smallest subnormal the value is zero; far above the largest it overflows.
  if (scale < -6000) {
    out = 0.0L;
    return true;
  }
  Amount value = ScaleDecimal(digits, static_cast<long>(scale));
  if (std::isinf(value) || std::isnan(value)) return false;  // refused, never an infinity
  if (negative) value = -value;
  out = value == 0 ? 0.0L : value;
  return true;
}

// Zero (either sign) is " 0". Otherwise a sign character (" " or "-"), then: below 10^14 the
// value times 100 rounded half-to-even with two decimals; below 10^15 one decimal; below
// 10^16 none; from 10^16 scientific form d.dddddddddddddddE+dddd. The form follows the rounded
// value, so that a carry up to a threshold (99999999999999.999 to 10^14) still keeps at most 16
// significant digits.
std::string FormatAmount(Amount value, bool* ok) {
  if (ok) *ok = true;
  if (std::isnan(value)) {
    if (ok) *ok = false;
    return "ERROR";
  }
  if (std::isinf(value)) return value > 0 ? "+INFINITY" : "-INFINITY";
  if (value == 0) return " 0";

  char text[48];
  char* p = text;
  *p++ = value < 0 ? '-' : ' ';
  const Amount magnitude = std::fabs(value);
  constexpr std::uint64_t kSixteenDigits = 10000000000000000;  // 10^16: one digit too many
  for (int decimals = magnitude < 1e14L   ? 2
                      : magnitude < 1e15L ? 1
                      : magnitude < 1e16L ? 0
                                          : -1;
       decimals >= 0; --decimals) {
    const Amount scaled = std::nearbyint(magnitude * kPowers.value[decimals]);  // ties to even
    const auto whole = static_cast<std::uint64_t>(scaled);
    if (whole >= kSixteenDigits) continue;  // carried up to the next threshold: its form
    const auto divisor = static_cast<std::uint64_t>(kPowers.value[decimals]);
    p = WriteDigits(p, whole / divisor);
    if (decimals > 0) {
      *p++ = '.';
      const std::uint64_t fraction = whole % divisor;
      if (decimals == 2) *p++ = static_cast<char>('0' + fraction / 10);
      *p++ = static_cast<char>('0' + fraction % 10);
    }
    return std::string(text, p);
  }
  // "d.ddddddddddddddde+X" correctly rounded from the binary value, with "." whatever the
  // process's locale (the C library's "%.15Le" writes the locale's decimal mark).
  char scientific[48];
  const char* const begin = scientific;
  const char* const end = std::to_chars(scientific, scientific + sizeof scientific, magnitude,
                                        std::chars_format::scientific, 15)
                              .ptr;
  const char* const e = std::find(begin, end, 'e');
  p = std::copy(begin, e, p);
  *p++ = 'E';
  *p++ = e[1];  // the exponent's sign, always written
  for (auto digits = end - (e + 2); digits < 4; ++digits) *p++ = '0';
  p = std::copy(e + 2, end, p);
  return std::string(text, p);
}

AmountOrder CompareAmounts(Amount a, Amount b) {
  if (std::isnan(a) || std::isnan(b)) return AmountOrder::Invalid;
  if (a == b) return AmountOrder::Equal;
  return a > b ? AmountOrder::Greater : AmountOrder::Less;
}

unsigned ClassifyAmount(Amount value) {
  if (std::isnan(value)) return kAmountInvalid;
  unsigned marks = kAmountValid;
  if (value == 0) marks |= kAmountZero;
  if (value < 0) marks |= kAmountNegative;
  if (std::fabs(value) < 1) marks |= kAmountBelowOne;
  if (std::isinf(value)) marks |= kAmountInfinite;
  return marks;
}

}  // namespace credora
