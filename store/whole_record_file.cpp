#include "store/whole_record_file.h"

#include <fcntl.h>

#include <cstring>
#include <vector>

#include "store/data_dir.h"
#include "store/file_io.h"

namespace credora::whole_record {

bool Read(std::string_view fileName, void* record, std::size_t size) {
  const int fd = file_io::OpenRegular(DataPath(fileName), O_RDONLY);
  if (fd < 0) return false;
  // Read beside the record first: a read error half-way then still changes only the bytes
  // that did arrive, which is all a short file may change.
  std::vector<unsigned char> bytes(size);
  const std::size_t got = file_io::ReadUpTo(fd, bytes.data(), size);
  file_io::CloseQuietly(fd);
  std::memcpy(record, bytes.data(), got);
  return true;
}

bool Write(std::string_view fileName, const void* record, std::size_t size) {
  return file_io::ReplaceFile(DataPath(fileName), record, size);
}

}  // namespace credora::whole_record
