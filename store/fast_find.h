// Searching a large buffer (the mapped client file) for a short text; internal to store/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace credora::fast_find {

// Offset of the first occurrence of `text` in the `size` bytes at `buffer`, or -1; the same
// answer as FindText(0, buffer, size, text), found with wide compares so that a search of a
// whole client file costs about as much as one memchr pass over it. Never reads outside the
// buffer.
std::int64_t Find(const unsigned char* buffer, std::size_t size, std::string_view text);

// The same search by one particular method, so tests can hold every method to the same
// answers; a method the processor lacks is reported by Available and falls back to Generic.
enum class Method { Best, Avx512, Avx2, Sse2, Generic };
bool Available(Method method);
std::int64_t FindBy(Method method, const unsigned char* buffer, std::size_t size,
                    std::string_view text);

}  // namespace credora::fast_find
