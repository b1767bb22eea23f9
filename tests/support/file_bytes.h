// Whole files as bytes, and the event log's lines.
#pragma once

#include <string>
#include <vector>

namespace credora::test {

std::string ReadFileBytes(const std::string& path);  // "" when there is no such file
void WriteFileBytes(const std::string& path, const std::string& content);

// The content cut after each "\r\n"; every line keeps its "\r\n" (the last one only if it
// has one).
std::vector<std::string> CrLfLines(const std::string& content);

}  // namespace credora::test
