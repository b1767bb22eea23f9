// A private data directory per test, a fixed clock, and the store as the application finds it
// at start: what every test that reads or writes the data files starts from. The files are
// named as the store names them ("BRANCH.dat", ...).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "convert/clock.h"

namespace credora::test {

class DataDirectoryTest : public ::testing::Test {
 protected:
  explicit DataDirectoryTest(LocalDateTime now) : now_(now) {}
  void SetUp() override;
  void TearDown() override;

 public:
  std::string path(std::string_view file) const;
  bool exists(std::string_view file) const;
  std::string bytes(std::string_view file) const;
  void writeBytes(std::string_view file, const std::string& content) const;
  void makeDirectory(std::string_view name) const;
  std::vector<std::string> logLines() const;  // the event log's, each with its "\r\n"

  std::string directory;

 private:
  LocalDateTime now_;
};

}  // namespace credora::test
