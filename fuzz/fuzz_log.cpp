// Any message appended to LOGFLE.dat: the line is the message up to its first zero byte, the
// date, the time and CR LF, after everything the file held before.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "convert/clock.h"
#include "fuzz/fuzz_support.h"
#include "store/event_log.h"

using namespace credora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::UsePrivateDirectory();
  static const bool clockSet = [] {
    SetClock(FixedClock({2026, 12, 6, 14, 5, 9}));
    return true;
  }();
  (void)clockSet;
  // The first bytes stand for what the log already holds, the rest for the message.
  const std::size_t split = size > 0 ? data[0] % (size + 1) : 0;
  fuzz_support::WriteDataFile(kLogFile, data, split);
  const std::string message(reinterpret_cast<const char*>(data) + split, size - split);

  const LogStamp stamp = AppendLog(message);
  if (!stamp.written) std::abort();

  std::ifstream in(DataPath(kLogFile), std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string expected = std::string(reinterpret_cast<const char*>(data), split) +
                               message.substr(0, message.find('\0')) + ",06122026,14:05:09\r\n";
  if (file != expected) std::abort();
  return 0;
}
