#include "convert/text.h"

#include <charconv>

namespace credora {

std::uint32_t ParseDigits(std::string_view digits) {
  std::uint32_t value = 0;
  for (char c : digits) {
    value = value * 10u + static_cast<std::uint8_t>(static_cast<std::uint8_t>(c) - 48u);
  }
  return value;
}

std::string FormatCounter(std::uint32_t value) {
  return std::to_string(value);
}

std::string FormatSigned(std::int32_t value) {
  return std::to_string(value);
}

int FormatLong(std::int32_t value, std::string& out) {
  out = std::to_string(value);
  return out.size() < 3 ? 0 : static_cast<int>(out.size());
}

std::string FormatLong(std::int32_t value) {
  return std::to_string(value);
}

std::string PadWithZeros(std::string_view text, std::size_t width) {
  std::string padded;
  if (text.size() < width) padded.assign(width - text.size(), '0');
  padded.append(text);
  return padded;
}

std::size_t TextLength(const char* text) {
  return std::strlen(text);
}

std::size_t CopyText(const char* source, char* destination) {
  std::size_t n = std::strlen(source);
  std::memcpy(destination, source, n + 1);
  return n;
}

char* ConcatText(char* destination, const char* source) {
  std::strcpy(destination + std::strlen(destination), source);
  return destination;
}

std::size_t TextEquals(std::string_view a, std::string_view b) {
  return (!a.empty() && a == b) ? a.size() : 0;
}

std::int64_t FindText(std::size_t start, const void* buffer, std::size_t size,
                      std::string_view text) {
  if (text.empty() || start >= size || size - start < text.size()) return -1;
  const auto* base = static_cast<const char*>(buffer);
  const void* hit = ::memmem(base + start, size - start, text.data(), text.size());
  return hit ? static_cast<const char*>(hit) - base : -1;
}

void FillWords(void* buffer, std::size_t bytes, std::uint32_t value) {
  auto* out = static_cast<unsigned char*>(buffer);
  for (std::size_t i = 0; i + 4 <= bytes; i += 4) std::memcpy(out + i, &value, 4);
}

bool StepCounter(char (&field)[10]) {
  std::uint32_t value = ParseDigits(FieldText(field));
  if (value >= kLastCounterValue) return false;
  SetFieldText(field, FormatCounter(value + 1));
  return true;
}

}  // namespace credora
