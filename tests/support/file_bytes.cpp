/*
 * Reads and writes whole files in binary mode, so line endings pass through untranslated, and
 * splits text into CRLF lines.
 */
#include "tests/support/file_bytes.h"

#include <fstream>
#include <sstream>

namespace credora::test {

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  // A file that cannot be opened leaves the stream empty.
  content << in.rdbuf();
  return content.str();
}

void WriteFileBytes(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

std::vector<std::string> CrLfLines(const std::string& content) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find("\r\n", start);
    // Example: "a\r\nb" gives "a\r\n" then "b"; empty content gives no lines.
    end = end == std::string::npos ? content.size() : end + 2;
    lines.push_back(content.substr(start, end - start));
    start = end;
  }
  return lines;
}

}  // namespace credora::test
