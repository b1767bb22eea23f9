#include "store/fast_find.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "convert/text.h"

namespace credora {
namespace {

using fast_find::Method;

const Method kMethods[] = {Method::Best, Method::Avx512, Method::Avx2, Method::Sse2,
                           Method::Generic};

// Every method must give FindText's answer; the cases sit where wide compares go wrong: at the
// first and last bytes, on block boundaries (16, 32, 64 and 128 bytes), in the tail shorter than
// a block.
TEST(FastFind, EveryMethodAgreesWithFindTextAtTheEdges) {
  for (std::size_t size : {0u,  1u,  2u,   15u,  16u,  17u,  31u,  32u,  33u,  63u,
                           64u, 65u, 127u, 128u, 129u, 200u, 255u, 256u, 257u, 300u}) {
    for (std::size_t length : {1u, 2u, 3u, 8u, 13u, 40u}) {
      for (std::size_t at = 0; at + length <= size; ++at) {
        std::vector<unsigned char> buffer(size, 0);
        std::string text;
        for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('1' + i % 9);
        std::copy(text.begin(), text.end(), buffer.begin() + static_cast<long>(at));
        // A decoy with the right first and last bytes just before, where it fits.
        if (length > 2 && at >= length) {
          std::copy(text.begin(), text.end(), buffer.begin() + static_cast<long>(at - length));
          buffer[at - length + 1] = 'x';
        }
        const std::int64_t expected = FindText(0, buffer.data(), buffer.size(), text);
        ASSERT_EQ(expected, static_cast<std::int64_t>(at));
        for (Method method : kMethods) {
          ASSERT_EQ(fast_find::FindBy(method, buffer.data(), buffer.size(), text), expected)
              << "size " << size << " length " << length << " at " << at << " method "
              << static_cast<int>(method);
        }
      }
    }
  }
}

TEST(FastFind, EveryMethodAgreesWithFindTextOnRandomText) {
  std::mt19937 random(51200);
  for (int round = 0; round < 3000; ++round) {
    // A small alphabet makes partial matches common.
    std::vector<unsigned char> buffer(random() % 700);
    for (auto& b : buffer) b = static_cast<unsigned char>("0012\0"[random() % 5]);
    std::string text(1 + random() % 6, '0');
    for (auto& c : text) c = "012\0"[random() % 4];
    const std::int64_t expected = FindText(0, buffer.data(), buffer.size(), text);
    for (Method method : kMethods) {
      ASSERT_EQ(fast_find::FindBy(method, buffer.data(), buffer.size(), text), expected);
    }
  }
}

TEST(FastFind, NothingToFind) {
  const unsigned char bytes[4] = {'a', 'b', 'c', 'd'};
  for (Method method : kMethods) {
    EXPECT_EQ(fast_find::FindBy(method, bytes, 4, ""), -1);
    EXPECT_EQ(fast_find::FindBy(method, bytes, 4, "abcde"), -1);
    EXPECT_EQ(fast_find::FindBy(method, bytes, 0, "a"), -1);
    EXPECT_EQ(fast_find::FindBy(method, bytes, 4, "abcd"), 0);
  }
}

}  // namespace
}  // namespace credora
