// The wide searches against the plain one: any text in any bytes, by every method the processor
// has, must give the plain search's first occurrence. The bytes are copied into a buffer of
// exactly their size at a varying distance from an aligned address, so that a wide load reaching
// past the end or a block boundary handled wrong is caught.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "convert/text.h"
#include "store/fast_find.h"

using namespace credora;

namespace {

constexpr fast_find::Method kMethods[] = {fast_find::Method::Best, fast_find::Method::Avx512,
                                          fast_find::Method::Avx2, fast_find::Method::Sse2,
                                          fast_find::Method::Generic};

}  // namespace

// Input: two control bytes (the text's length, how often the bytes repeat), the text, then the
// bytes searched. Repeating the bytes gives buffers long enough for the widest loops; planting
// the text near the end puts occurrences in the tails.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const std::size_t length = 1 + data[0] % 80;
  const std::size_t repeats = 1 + data[1] % 8;
  if (size < 2 + length) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 2), length);
  const std::uint8_t* rest = data + 2 + length;
  const std::size_t restSize = size - 2 - length;

  std::vector<std::uint8_t> bytes;
  for (std::size_t r = 0; r < repeats; ++r) bytes.insert(bytes.end(), rest, rest + restSize);
  if (restSize > 0 && rest[0] % 2 == 1 && bytes.size() >= length) {
    const std::size_t back = (rest[0] >> 1) % (bytes.size() - length + 1);
    std::memcpy(bytes.data() + bytes.size() - length - back, text.data(), length);
  }

  // Exactly the bytes, no slack, starting at a varying distance from malloc's alignment: a
  // read past them is a heap overflow.
  const std::size_t shift = restSize > 0 ? rest[restSize - 1] % 64 : 0;
  auto* block = static_cast<std::uint8_t*>(std::malloc(shift + bytes.size()));
  if (block == nullptr) return 0;
  std::uint8_t* buffer = block + shift;
  if (!bytes.empty()) std::memcpy(buffer, bytes.data(), bytes.size());

  const std::int64_t expected = FindText(0, buffer, bytes.size(), text);
  for (fast_find::Method method : kMethods) {
    if (fast_find::FindBy(method, buffer, bytes.size(), text) != expected) std::abort();
  }
  if (fast_find::Find(buffer, bytes.size(), text) != expected) std::abort();
  std::free(block);
  return 0;
}
