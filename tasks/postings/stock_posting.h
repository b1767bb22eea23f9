// Stock control: booking units into or out of the float, each with a reason, a confirmation
// and a log line.
#pragma once

#include <functional>
#include <string>

#include "tasks/postings/posting_result.h"

namespace credora {

enum class StockDirection { kIn, kOut };

// The units and the reason as typed.
struct StockBooking {
  StockDirection direction = StockDirection::kIn;
  std::string units;
  std::string reason;
};

// Asks the user the question and tells whether the answer was OK.
using Confirm = std::function<bool(const std::string& question)>;

// In this order: units that are missing or no number, or a missing reason, are refused
// (incomplete fields); the question is asked ("Canceled !" unless confirmed); a result below
// zero is refused, as is one that is no finite number; then the units on hand are posted with
// the log line "Stock IN <units> units - <reason>" (or OUT), the units as typed.
PostingResult BookStock(const StockBooking& booking, const Confirm& confirm);

}  // namespace credora
