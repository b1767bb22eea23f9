#include "tests/locale/transcript.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace credora::test {
namespace {

std::string& Lines() {
  static std::string lines;
  return lines;
}

constexpr char kDigits[] = "0123456789abcdef";

// Writes the lines out after the last test, while the program is still whole.
class TranscriptFile : public ::testing::Environment {
 public:
  void TearDown() override {
    const char* path = std::getenv("CREDORA_TRANSCRIPT");
    if (!path || !*path) return;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << Lines();
    ASSERT_TRUE(out.flush()) << "cannot write " << path;
  }
};

[[maybe_unused]] const auto* const kTranscriptFile =
    ::testing::AddGlobalTestEnvironment(new TranscriptFile);

}  // namespace

void Record(std::string_view what, std::string_view value) {
  std::string& out = Lines();
  out.append(what);
  out += ": ";
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 32 || byte > 126) {
      out += "\\x";
      out += kDigits[byte >> 4];
      out += kDigits[byte & 15];
    } else {
      out += c;
    }
  }
  out += '\n';
}

std::string Hex(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    out += kDigits[byte >> 4];
    out += kDigits[byte & 15];
  }
  return out;
}

}  // namespace credora::test
