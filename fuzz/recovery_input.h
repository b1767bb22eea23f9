// The input of the recovery fuzzer: a whole data folder, the five data files, the journal and
// its temporary, in one byte string. Shared by the fuzzer and the program that writes its seeds
// from real postings (tools/sweeps). Header only, standard library only.
//
//   byte 0        which files exist: bit 0 BRANCH.dat, 1 STOCKF.dat, 2 TRNSFL.dat,
//                 3 LOGFLE.dat, 4 JOURNL.dat, 5 JOURNL.dat.tmp, 6 ACCFLE.dat; bit 7: seal the
//                 journal (set its body length and checksums to match whatever the body holds,
//                 so that changes to the body reach the code behind the checksum)
//   bytes 1..12   six little-endian 16-bit lengths, of the first six files in that order
//   then          their bytes, each cut to what is left; ACCFLE.dat is the rest
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace credora::recovery_input {

inline constexpr std::size_t kHeader = 13;
inline constexpr std::size_t kFiles = 7;
inline constexpr std::array<const char*, kFiles> kNames = {
    "BRANCH.dat", "STOCKF.dat",     "TRNSFL.dat", "LOGFLE.dat",
    "JOURNL.dat", "JOURNL.dat.tmp", "ACCFLE.dat"};
inline constexpr std::size_t kJournalIndex = 4;
inline constexpr unsigned kSealBit = 0x80;

struct Folder {
  std::array<std::optional<std::string>, kFiles> files;  // in the order of kNames
  bool seal = false;
};

inline Folder Decode(std::string_view input) {
  Folder folder;
  if (input.size() < kHeader) return folder;
  const auto present = static_cast<unsigned char>(input[0]);
  folder.seal = (present & kSealBit) != 0;
  std::size_t at = kHeader;
  for (std::size_t i = 0; i < kFiles; ++i) {
    std::size_t length = input.size() - at;
    if (i + 1 < kFiles) {
      const std::size_t wanted =
          static_cast<unsigned char>(input[1 + 2 * i]) |
          (static_cast<std::size_t>(static_cast<unsigned char>(input[2 + 2 * i])) << 8);
      if (wanted < length) length = wanted;
    }
    if (present & (1u << i)) folder.files[i] = std::string(input.substr(at, length));
    at += length;
  }
  return folder;
}

// The input that decodes to `folder`; false when a file other than the last is longer than
// 65,535 bytes.
inline bool Encode(const Folder& folder, std::string& input) {
  input.assign(kHeader, '\0');
  unsigned present = folder.seal ? kSealBit : 0;
  for (std::size_t i = 0; i < kFiles; ++i) {
    if (!folder.files[i]) continue;
    present |= 1u << i;
    const std::size_t length = folder.files[i]->size();
    if (i + 1 < kFiles) {
      if (length > 0xffff) return false;
      input[1 + 2 * i] = static_cast<char>(length & 0xff);
      input[2 + 2 * i] = static_cast<char>(length >> 8);
    }
    input += *folder.files[i];
  }
  input[0] = static_cast<char>(present);
  return true;
}

}  // namespace credora::recovery_input
