/*
 * Gives each test its own temporary folder as the store's data directory, plus a fixed clock, and
 * undoes both afterwards. The helpers address files inside that folder by their plain names. SetUp
 * must have run before any helper is used, since directory is empty until then.
 */
#include "tests/support/data_directory_test.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "store/data_dir.h"
#include "store/testing.h"
#include "tests/support/file_bytes.h"

namespace credora::test {

void DataDirectoryTest::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "credora-test-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place, so pattern then holds the path of the folder it created.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  directory = pattern;
  SetDataDirectory(directory);
  ResetStoreForTests();
  SetClock(FixedClock(now_));
}

void DataDirectoryTest::TearDown() {
  SetClock({});
  ResetStoreForTests();
  SetDataDirectory("");
  // Removal errors land in ignored rather than throwing out of TearDown.
  std::error_code ignored;
  std::filesystem::remove_all(directory, ignored);
}

std::string DataDirectoryTest::path(std::string_view file) const {
  return directory + "/" + std::string(file);
}

bool DataDirectoryTest::exists(std::string_view file) const {
  return std::filesystem::exists(path(file));
}

std::string DataDirectoryTest::bytes(std::string_view file) const {
  return ReadFileBytes(path(file));
}

void DataDirectoryTest::writeBytes(std::string_view file, const std::string& content) const {
  WriteFileBytes(path(file), content);
}

void DataDirectoryTest::makeDirectory(std::string_view name) const {
  std::filesystem::create_directory(path(name));
}

std::vector<std::string> DataDirectoryTest::logLines() const {
  return CrLfLines(bytes(kLogFile));
}

}  // namespace credora::test
