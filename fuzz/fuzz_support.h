// Shared by the file fuzzers: a private data directory made once per process, and the input
// written as one data file in it. Header only, since every fuzzer is one source file.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "store/data_dir.h"

namespace credora::fuzz_support {

inline std::string& PrivateDirectory() {
  static std::string directory;
  return directory;
}

// Points the store at a fresh temporary directory the first time it is called; in memory
// (/dev/shm) where there is one, since every write is flushed and disk flushes would make each
// execution a hundred times slower without testing anything more. The directory goes when the
// process ends normally, so that seed replays in every test run leave nothing behind.
inline void UsePrivateDirectory() {
  static const bool ready = [] {
    const char* base = std::getenv("TMPDIR");
    if (!base || !*base) base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/credora-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    PrivateDirectory() = pattern;
    SetDataDirectory(pattern);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(PrivateDirectory(), ignored);
    });
    return true;
  }();
  (void)ready;
}

// Replaces `fileName` in that directory with exactly these bytes.
inline void WriteDataFile(const char* fileName, const std::uint8_t* data, std::size_t size) {
  const std::string path = DataPath(fileName);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) std::abort();
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n <= 0) std::abort();
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
}

inline void RemoveDataFile(const char* fileName) {
  ::unlink(DataPath(fileName).c_str());
}

// Reads every byte of a text, so that a view reaching past its field is caught by the sanitizer.
inline std::size_t Consume(std::string_view text) {
  std::size_t sum = 0;
  for (char c : text) sum += static_cast<unsigned char>(c);
  return sum;
}

}  // namespace credora::fuzz_support
