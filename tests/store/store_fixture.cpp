#include "tests/store/store_fixture.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "convert/clock.h"
#include "store/data_dir.h"
#include "store/testing.h"

namespace credora::testing {

void StoreTest::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "credora-store-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  directory_ = pattern;
  SetDataDirectory(directory_);
  SetClock(FixedClock({2026, 12, 6, 14, 5, 9}));
  ResetStoreForTests();
}

void StoreTest::TearDown() {
  ResetStoreForTests();
  SetClock({});
  SetDataDirectory("");
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

std::string StoreTest::Path(std::string_view file_name) const {
  return directory_ + "/" + std::string(file_name);
}

bool StoreTest::Exists(std::string_view file_name) const {
  return std::filesystem::exists(Path(file_name));
}

Bytes StoreTest::ReadBytes(std::string_view file_name) const {
  std::ifstream in(Path(file_name), std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void StoreTest::WriteBytes(std::string_view file_name, const Bytes& bytes) const {
  std::ofstream out(Path(file_name), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void StoreTest::MakeDirectory(std::string_view name) const {
  std::filesystem::create_directory(Path(name));
}

}  // namespace credora::testing
