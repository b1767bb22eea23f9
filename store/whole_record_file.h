// Reading and writing a record that is stored whole in its own file; internal to store/.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace credora::whole_record {

// Overlays the file's leading bytes (at most `size`) on the record; a shorter file changes only
// the leading part. False, with the record untouched, when the file cannot be opened.
bool Read(std::string_view fileName, void* record, std::size_t size);

// Atomically replaces the file with the record's bytes; false when the old file was kept.
bool Write(std::string_view fileName, const void* record, std::size_t size);

// One record kept in memory for the whole run and stored whole in its own file, with its loaded
// flag: set once the record has been read from or written to the file, cleared when reading
// finds no file.
template <typename Record>
class Stored {
 public:
  explicit constexpr Stored(const char* fileName) : fileName_(fileName) {}

  Record& record() { return record_; }
  bool loaded() const { return loaded_; }
  void clear() { std::memset(&record_, 0, sizeof record_); }
  void reset() {
    clear();
    loaded_ = false;
  }

  void read() { loaded_ = Read(fileName_, &record_, sizeof record_); }
  // Takes `record` as the one now on file, written by a posting.
  void adopt(const Record& record) {
    record_ = record;
    loaded_ = true;
  }
  // The flag is set even when the file could not be written: the record in memory is the one
  // that counts for the rest of the run.
  bool write() {
    const bool written = Write(fileName_, &record_, sizeof record_);
    loaded_ = true;
    return written;
  }
  // Makes `edited` the record and writes it; when the file cannot be written, the record is put
  // back as it was, so memory never holds what the file does not.
  bool commit(const Record& edited) {
    const Record before = record_;
    record_ = edited;
    if (write()) return true;
    record_ = before;
    return false;
  }

 private:
  Record record_{};
  bool loaded_ = false;
  const char* fileName_;
};

}  // namespace credora::whole_record
