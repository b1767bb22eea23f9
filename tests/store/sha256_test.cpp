// SHA-256 against the example messages of FIPS 180-2 and the NIST test vectors, given whole
// and in pieces that cross the 64-byte blocks at every offset.
#include "store/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace credora::test {
namespace {

struct Vector {
  std::string message;
  const char* digest;
};

const Vector kVectors[] = {
    {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqr"
     "lmnopqrsmnopqrstnopqrstu",
     "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
    {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
};

TEST(Sha256, TheNistExampleMessages) {
  for (const Vector& vector : kVectors) {
    EXPECT_EQ(Sha256Hex(vector.message), vector.digest) << vector.message.substr(0, 60);
  }
}

TEST(Sha256, PiecesOfAnySizeGiveTheDigestOfTheWhole) {
  // Lengths around the padding limits (55, 56, 63, 64 bytes) matter most.
  for (const Vector& vector : kVectors) {
    if (vector.message.size() > 200) continue;
    for (std::size_t cut = 0; cut <= vector.message.size(); ++cut) {
      Sha256 hash;
      hash.update(std::string_view(vector.message).substr(0, cut));
      hash.update(std::string_view(vector.message).substr(cut));
      EXPECT_EQ(HexDigest(hash.finish()), vector.digest) << "cut at " << cut;
    }
  }
  // The million a's in uneven pieces.
  Sha256 hash;
  std::size_t given = 0;
  for (std::size_t piece = 1; given < 1000000; piece = piece % 131 + 7) {
    const std::size_t n = std::min(piece, 1000000 - given);
    hash.update(std::string(n, 'a'));
    given += n;
  }
  EXPECT_EQ(HexDigest(hash.finish()), kVectors[4].digest);
}

}  // namespace
}  // namespace credora::test
