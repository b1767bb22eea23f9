// What a test program shows, writes and prints, kept as lines of text so that runs of the
// same tests under different locales can be compared byte for byte. The lines go to the file
// named by CREDORA_TRANSCRIPT when the program ends (nowhere when it is not set).
#pragma once

#include <string>
#include <string_view>

namespace credora::test {

// One line "what: value"; the value with its control characters and bytes above 126 escaped,
// so that every record stays one line.
void Record(std::string_view what, std::string_view value);

// The bytes as pairs of lower-case hex digits.
std::string Hex(std::string_view bytes);

}  // namespace credora::test
