#include "tests/store/store_fixture.h"

#include <filesystem>

namespace credora::testing {

Bytes StoreTest::ReadBytes(std::string_view file_name) const {
  const std::string content = bytes(std::string(file_name));
  return Bytes(content.begin(), content.end());
}

void StoreTest::WriteBytes(std::string_view file_name, const Bytes& content) const {
  writeBytes(std::string(file_name), std::string(content.begin(), content.end()));
}

void StoreTest::MakeDirectory(std::string_view name) const {
  std::filesystem::create_directory(Path(name));
}

}  // namespace credora::testing
