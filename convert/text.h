// Counters, small integers and zero-terminated 8-bit texts, as the records hold them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace credora {

// Digit text to an unsigned 32-bit value, modulo 2^32; characters are not checked.
std::uint32_t ParseDigits(std::string_view digits);
std::string FormatCounter(std::uint32_t value);  // "%lu"
std::string FormatSigned(std::int32_t value);    // "-" before negatives, "0" for zero
// "%ld" into `out`; returns the number of characters, or 0 when fewer than 3 were written.
int FormatLong(std::int32_t value, std::string& out);
std::string FormatLong(std::int32_t value);
// Puts "0" in front until `width` characters; never cuts a longer text.
std::string PadWithZeros(std::string_view text, std::size_t width);

std::size_t TextLength(const char* text);
std::size_t CopyText(const char* source, char* destination);
char* ConcatText(char* destination, const char* source);
// Common length when equal byte for byte, else 0; two empty texts count as different.
std::size_t TextEquals(std::string_view a, std::string_view b);
// Offset of the first occurrence of `text` at or after `start`, or -1.
std::int64_t FindText(std::size_t start, const void* buffer, std::size_t size,
                      std::string_view text);
void FillWords(void* buffer, std::size_t bytes, std::uint32_t value);

// A fixed text field of a record: the text ends at the first zero byte or at the field's end,
// so a field without its terminator is never read past.
template <std::size_t N>
std::string_view FieldText(const char (&field)[N]) {
  return std::string_view(field, ::strnlen(field, N));
}

// Stores at most N - 1 characters and the terminator; bytes after the terminator stay as they
// were. A zero byte inside `text` ends it.
template <std::size_t N>
void SetFieldText(char (&field)[N], std::string_view text) {
  std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
  if (n == 0) {  // an empty view may carry no pointer at all, which memchr must not be given
    field[0] = '\0';
    return;
  }
  if (const void* zero = std::memchr(text.data(), 0, n)) {
    n = static_cast<const char*>(zero) - text.data();
  }
  std::memcpy(field, text.data(), n);
  field[n] = '\0';
}

// The counter step: ParseDigits, add one, FormatCounter back into the field. A counter field
// holds at most 9 digits; a step past 999999999 would spill into the next field, so it is
// refused: the field stays as it was and false is returned.
constexpr std::uint32_t kLastCounterValue = 999999999;
bool StepCounter(char (&field)[10]);

}  // namespace credora
