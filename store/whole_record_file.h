// Reading and writing a record that is stored whole in its own file; internal to store/.
#pragma once

#include <cstddef>
#include <string_view>

namespace credora::whole_record {

// Overlays the file's leading bytes (at most `size`) on the record; a shorter file changes only
// the leading part. False, with the record untouched, when the file cannot be opened.
bool Read(std::string_view file_name, void* record, std::size_t size);

// Atomically replaces the file with the record's bytes; false when the old file was kept.
bool Write(std::string_view file_name, const void* record, std::size_t size);

}  // namespace credora::whole_record
