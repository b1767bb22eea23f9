// The store tests' fixture: a private data directory, a fixed clock and the store back at its
// start state; besides the data directory's text bytes, the files read and written as unsigned
// bytes, to compare with records.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/data_directory_test.h"

namespace credora::test {

using Bytes = std::vector<unsigned char>;

class StoreTest : public DataDirectoryTest {
 protected:
  StoreTest() : DataDirectoryTest({2026, 12, 6, 14, 5, 9}) {}

 public:
  using DataDirectoryTest::writeBytes;
  Bytes rawBytes(std::string_view fileName) const;
  void writeBytes(std::string_view fileName, const Bytes& bytes) const;
};

// The raw bytes of any record, for comparing with what lies in a file.
template <typename Record>
Bytes BytesOf(const Record& record) {
  const auto* p = reinterpret_cast<const unsigned char*>(&record);
  return Bytes(p, p + sizeof record);
}

}  // namespace credora::test
