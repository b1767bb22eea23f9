#include "store/tar_archive.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace credora {
namespace {

constexpr std::size_t kBlock = 512;
constexpr std::size_t kRecord = 20 * kBlock;  // tar's default blocking

// Field offsets and widths of a ustar header.
struct Field {
  std::size_t offset;
  std::size_t width;
};
constexpr Field kName{0, 100};
constexpr Field kMode{100, 8};
constexpr Field kUid{108, 8};
constexpr Field kGid{116, 8};
constexpr Field kSize{124, 12};
constexpr Field kModified{136, 12};
constexpr Field kChecksum{148, 8};
constexpr Field kType{156, 1};
constexpr Field kMagic{257, 6};
constexpr Field kVersion{263, 2};
constexpr Field kPrefix{345, 155};

// Octal digits right-aligned in the field, ending with a zero byte.
void PutOctal(char* header, Field field, std::uint64_t value) {
  char text[32];
  std::snprintf(text, sizeof text, "%0*llo", static_cast<int>(field.width - 1),
                static_cast<unsigned long long>(value));
  std::memcpy(header + field.offset, text, field.width - 1);
  header[field.offset + field.width - 1] = '\0';
}

// The sum of the header's bytes with the checksum field counted as blanks.
std::uint64_t HeaderSum(const unsigned char* header) {
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < kBlock; ++i) {
    const bool inChecksum = i >= kChecksum.offset && i < kChecksum.offset + kChecksum.width;
    sum += inChecksum ? ' ' : header[i];
  }
  return sum;
}

// Octal digits, optionally led by blanks and ended by a blank or zero byte; false for anything
// else (base-256 sizes included, which no archive of ours holds).
bool ParseOctal(const char* header, Field field, std::uint64_t& value) {
  std::size_t i = 0;
  while (i < field.width && header[field.offset + i] == ' ') ++i;
  value = 0;
  std::size_t digits = 0;
  for (; i < field.width; ++i) {
    const char c = header[field.offset + i];
    if (c == '\0' || c == ' ') break;
    if (c < '0' || c > '7') return false;
    if (value > (UINT64_MAX >> 3)) return false;
    value = value * 8 + static_cast<std::uint64_t>(c - '0');
    ++digits;
  }
  return digits > 0;
}

std::string_view FieldText(const char* header, Field field) {
  return std::string_view(header + field.offset, ::strnlen(header + field.offset, field.width));
}

bool IsZeroBlock(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == '\0'; });
}

std::size_t PaddedSize(std::size_t size, std::size_t unit) {
  return (size + unit - 1) / unit * unit;
}

UnpackedTar Refuse(std::string why) {
  UnpackedTar result;
  result.error = std::move(why);
  return result;
}

}  // namespace

std::string PackTar(const std::vector<TarMember>& members, std::int64_t modified) {
  std::string archive;
  for (const TarMember& member : members) {
    char header[kBlock] = {};
    std::memcpy(header + kName.offset, member.name.data(),
                std::min(member.name.size(), kName.width - 1));
    PutOctal(header, kMode, 0600);
    PutOctal(header, kUid, 0);
    PutOctal(header, kGid, 0);
    PutOctal(header, kSize, member.bytes.size());
    PutOctal(header, kModified, static_cast<std::uint64_t>(std::max<std::int64_t>(modified, 0)));
    header[kType.offset] = '0';
    std::memcpy(header + kMagic.offset, "ustar", 6);  // with its zero byte
    std::memcpy(header + kVersion.offset, "00", 2);
    // The checksum: six octal digits, a zero byte and a blank.
    const std::uint64_t sum = HeaderSum(reinterpret_cast<const unsigned char*>(header));
    std::snprintf(header + kChecksum.offset, kChecksum.width, "%06llo",
                  static_cast<unsigned long long>(sum));
    header[kChecksum.offset + 7] = ' ';
    archive.append(header, kBlock);
    archive += member.bytes;
    archive.resize(PaddedSize(archive.size(), kBlock), '\0');
  }
  archive.resize(archive.size() + 2 * kBlock, '\0');
  archive.resize(PaddedSize(archive.size(), kRecord), '\0');
  return archive;
}

UnpackedTar UnpackTar(std::string_view archive) {
  UnpackedTar result;
  std::size_t at = 0;
  while (true) {
    if (archive.size() - at < kBlock) return Refuse("the archive ends before its end marker");
    const std::string_view block = archive.substr(at, kBlock);
    if (IsZeroBlock(block)) {
      if (archive.size() - at < 2 * kBlock || !IsZeroBlock(archive.substr(at + kBlock, kBlock))) {
        return Refuse("the archive's end marker is cut short");
      }
      if (!IsZeroBlock(archive.substr(at + 2 * kBlock))) {
        return Refuse("there are bytes after the end of the archive");
      }
      break;
    }
    const char* header = block.data();
    std::uint64_t stored = 0;
    if (!ParseOctal(header, kChecksum, stored) ||
        stored != HeaderSum(reinterpret_cast<const unsigned char*>(header))) {
      return Refuse("a header of the archive is damaged (its checksum does not match)");
    }
    // "ustar" and a zero byte as we write it; "ustar " and a blank as GNU tar writes it.
    if (std::string_view(header + kMagic.offset, 5) != "ustar") {
      return Refuse("it is not a ustar archive");
    }
    const char type = header[kType.offset];
    if (type != '0' && type != '\0') return Refuse("it holds something other than plain files");
    TarMember member;
    member.name = std::string(FieldText(header, kName));
    if (!FieldText(header, kPrefix).empty() || member.name.empty() ||
        member.name.find('/') != std::string::npos) {
      return Refuse("it holds a member inside a folder: " + member.name);
    }
    std::uint64_t size = 0;
    if (!ParseOctal(header, kSize, size))
      return Refuse("the size of " + member.name + " is damaged");
    at += kBlock;
    if (size > archive.size() - at) return Refuse("the archive is cut short inside " + member.name);
    member.bytes = std::string(archive.substr(at, static_cast<std::size_t>(size)));
    at += static_cast<std::size_t>(size);
    const std::size_t padding =
        PaddedSize(static_cast<std::size_t>(size), kBlock) - static_cast<std::size_t>(size);
    if (padding > archive.size() - at)
      return Refuse("the archive is cut short after " + member.name);
    at += padding;
    result.members.push_back(std::move(member));
  }
  result.ok = true;
  return result;
}

}  // namespace credora
