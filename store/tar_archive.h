// A POSIX ustar archive of plain files, held in memory: what a backup is stored as, so that
// `tar tf` and `tar xf` read it too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace credora {

struct TarMember {
  std::string name;   // a plain file name, no folders, shorter than 100 bytes
  std::string bytes;  // the content
};

// The archive of `members` in order, each with mode 0600 and the modification time `modified`
// (seconds since the epoch), ending with two zero blocks and padded to whole 10240-byte records
// as tar writes them.
std::string PackTar(const std::vector<TarMember>& members, std::int64_t modified);

struct UnpackedTar {
  bool ok = false;
  std::string error;  // why the bytes are not an archive of plain files, when not ok
  std::vector<TarMember> members;
};

// Reads every member back, checking each header's checksum, the sizes against the bytes there
// are, and that nothing but zero bytes follows the end of the archive.
UnpackedTar UnpackTar(std::string_view archive);

}  // namespace credora
