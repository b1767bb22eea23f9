/*
 * Converts between the data directory's string contents and unsigned byte vectors, leaving all
 * file access to the string-based read and write.
 */
#include "tests/store/store_fixture.h"

namespace credora::test {

Bytes StoreTest::rawBytes(std::string_view fileName) const {
  const std::string content = bytes(fileName);
  return Bytes(content.begin(), content.end());
}

void StoreTest::writeBytes(std::string_view fileName, const Bytes& content) const {
  writeBytes(fileName, std::string(content.begin(), content.end()));
}

}  // namespace credora::test
