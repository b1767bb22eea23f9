#include "tasks/postings/stock_posting.h"

#include "convert/amount.h"
#include "resources/messages.h"
#include "store/posting.h"
#include "store/stock_file.h"

namespace credora {
namespace {

struct Direction {
  const char* event;     // the log message begins with it
  const char* question;  // and the confirmation
};

constexpr Direction kIn = {"Stock IN ", "Are you sure ? \r\nStock IN "};
constexpr Direction kOut = {"Stock OUT ", "Are you sure ? \r\nStock OUT "};

}  // namespace

PostingResult BookStock(const StockBooking& booking, const Confirm& confirm) {
  using resources::kIncompleteFields;
  Amount units = 0;
  if (booking.units.empty() || !ParseAmount(booking.units, units)) {
    return PostingResult::Refused(kIncompleteFields);
  }
  if (booking.reason.empty()) return PostingResult::Refused(kIncompleteFields);

  const bool in = booking.direction == StockDirection::kIn;
  const Direction& direction = in ? kIn : kOut;
  // The units as typed, not as parsed, go into the question and the log.
  const std::string what = booking.units + " units - " + booking.reason;
  if (!confirm(direction.question + what)) return PostingResult::Refused(resources::kCanceled);

  const Amount onHand = LoadAmount(Stock().unitsOnHand);
  const Amount result = in ? onHand + units : onHand - units;
  const unsigned marks = ClassifyAmount(result);
  if (marks & kAmountNegative) return PostingResult::Refused(resources::kNegativeStock);
  // A sum that overflows (or a stored value that was no number) is no stock at all: it would
  // be written as infinity or not-a-number and poison every later figure.
  if ((marks & kAmountValid) == 0 || (marks & kAmountInfinite)) {
    return PostingResult::Refused(kIncompleteFields);
  }

  StockRecord edited = Stock();
  StoreAmount(edited.unitsOnHand, result);
  Posting posting;
  if (!posting.ready()) return PostingResult::Failed();
  posting.storeStock(edited);
  posting.appendLog(direction.event + what);
  return posting.commit() ? PostingResult::Done() : PostingResult::Failed();
}

}  // namespace credora
