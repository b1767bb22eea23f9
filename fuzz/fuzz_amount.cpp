// ParseAmount on any text; FormatAmount of whatever it accepts, and of any 10 stored bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "convert/amount.h"

using credora::Amount;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  // A refused text never touches the destination.
  const Amount sentinel = 123456.75L;
  Amount value = sentinel;
  const bool accepted = credora::ParseAmount(text, value);
  if (!accepted && std::memcmp(&value, &sentinel, 10) != 0) std::abort();

  if (accepted) {
    bool ok = false;
    const std::string shown = credora::FormatAmount(value, &ok);
    if (!ok || shown.empty()) std::abort();  // a parsed amount is always a number
    // What is shown reads back as an amount that is shown the same way, except where the
    // rounding itself moves the value: a tiny amount shown as 0.00 reads back as an exact
    // zero (" 0").
    if (shown != "+INFINITY" && shown != "-INFINITY") {
      // Typed exponents stop at 4931, so the largest amounts (from 10^4932) cannot be typed
      // back; the shown text says so with its four-digit exponent.
      Amount again = 0;
      if (!credora::ParseAmount(shown, again)) {
        if (shown.find("E+4932") == std::string::npos) std::abort();
      } else {
        if (again != 0 && credora::FormatAmount(again) != shown) std::abort();
      }
    }
    credora::ClassifyAmount(value);
    credora::CompareAmounts(value, sentinel);
  }

  // The same bytes as a stored amount, as a damaged file would hold them.
  if (size >= 10) {
    credora::AmountBytes stored;
    std::memcpy(stored.bytes, data, 10);
    const Amount loaded = credora::LoadAmount(stored);
    bool ok = true;
    const std::string shown = credora::FormatAmount(loaded, &ok);
    if (shown.empty() || (!ok && shown != "ERROR")) std::abort();
    credora::ClassifyAmount(loaded);
  }
  return 0;
}
