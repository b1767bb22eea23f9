// A private data directory per test, a fixed clock, and the store back at its start state.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace credora::testing {

using Bytes = std::vector<unsigned char>;

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string Path(std::string_view file_name) const;
  bool Exists(std::string_view file_name) const;
  Bytes ReadBytes(std::string_view file_name) const;
  void WriteBytes(std::string_view file_name, const Bytes& bytes) const;
  void MakeDirectory(std::string_view name) const;

  std::string directory_;
};

// The raw bytes of any record, for comparing with what lies in a file.
template <typename Record>
Bytes BytesOf(const Record& record) {
  const auto* p = reinterpret_cast<const unsigned char*>(&record);
  return Bytes(p, p + sizeof record);
}

}  // namespace credora::testing
