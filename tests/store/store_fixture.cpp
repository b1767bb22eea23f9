#include "tests/store/store_fixture.h"

#include <filesystem>

namespace credora::test {

Bytes StoreTest::ReadBytes(std::string_view fileName) const {
  const std::string content = bytes(std::string(fileName));
  return Bytes(content.begin(), content.end());
}

void StoreTest::WriteBytes(std::string_view fileName, const Bytes& content) const {
  writeBytes(std::string(fileName), std::string(content.begin(), content.end()));
}

void StoreTest::MakeDirectory(std::string_view name) const {
  std::filesystem::create_directory(Path(name));
}

}  // namespace credora::test
