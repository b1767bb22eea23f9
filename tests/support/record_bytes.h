// Records as bytes and back, for comparing with what lies in a data file.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace credora::test {

inline std::string Bytes(const void* data, std::size_t size) {
  return std::string(static_cast<const char*>(data), size);
}

template <typename Record>
std::string Bytes(const Record& record) {
  return Bytes(&record, sizeof record);
}

template <typename Record>
std::string Bytes(const std::vector<Record>& records) {
  return Bytes(records.data(), records.size() * sizeof(Record));
}

// The whole records the content holds.
template <typename Record>
std::vector<Record> RecordsOf(const std::string& content) {
  std::vector<Record> records(content.size() / sizeof(Record));
  if (!records.empty()) {
    std::memcpy(records.data(), content.data(), records.size() * sizeof(Record));
  }
  return records;
}

// The first record of the content; what the content lacks stays zero.
template <typename Record>
Record RecordFrom(const std::string& content) {
  Record record{};
  std::memcpy(&record, content.data(), std::min(content.size(), sizeof record));
  return record;
}

}  // namespace credora::test
