#include "tasks/stock_control.h"

#include <string>

#include "convert/amount.h"
#include "platform/message_box.h"
#include "resources/messages.h"
#include "resources/stock_control_template.h"
#include "store/account_file.h"
#include "store/event_log.h"
#include "store/stock_file.h"

namespace credora {
namespace {

using namespace resources;
using platform::Dialog;

constexpr std::size_t kBoxBuffer = 50;  // units and reason are read with at most 49 characters

enum class Direction { In, Out };

struct Booking {
  Direction direction;
  const char* event;     // the log message begins with it
  const char* question;  // and the confirmation
};

constexpr Booking kBookings[] = {
    {Direction::In, "Stock IN ", "Are you sure ? \r\nStock IN "},
    {Direction::Out, "Stock OUT ", "Are you sure ? \r\nStock OUT "},
};

class StockControlProc : public platform::DialogProc {
 public:
  void init(Dialog& dialog) override {
    platform::SetCurrentDialog(&dialog);
    // Work on what the file holds.
    ClearStock();
    ReadStock();
    if (!StockLoaded()) return;
    dialog.setText(kUnitsOnHandValue, FormatAmount(LoadAmount(Stock().unitsOnHand)));
    dialog.setText(kUnitsBox, "");
    dialog.setText(kReasonBox, "");
  }

  void command(Dialog& dialog, int id) override {
    if (id == kBookInButton) return book(dialog, kBookings[0]);
    if (id == kBookOutButton) return book(dialog, kBookings[1]);
    DialogProc::command(dialog, id);
  }

 private:
  void book(Dialog& dialog, const Booking& booking) {
    const std::string units = dialog.text(kUnitsBox, kBoxBuffer);
    Amount parsed = 0;
    if (units.empty() || !ParseAmount(units, parsed)) return tell(dialog, kIncompleteFields);
    const std::string reason = dialog.text(kReasonBox, kBoxBuffer);
    if (reason.empty()) return tell(dialog, kIncompleteFields);

    // The units as typed, not as parsed, go into the question and the log.
    const std::string event = booking.event + units + " units - " + reason;
    const std::string question = booking.question + units + " units - " + reason;
    if (platform::MessageBox(&dialog, question, platform::kCaption, platform::kMbOkCancel) !=
        platform::kAnswerOk) {
      return tell(dialog, kCanceled);
    }

    const Amount onHand = LoadAmount(Stock().unitsOnHand);
    const Amount result = booking.direction == Direction::In ? onHand + parsed : onHand - parsed;
    const unsigned marks = ClassifyAmount(result);
    if (marks & kAmountNegative) return tell(dialog, kNegativeStock);
    // A sum that overflows (or a stored value that was no number) is no stock at all: it would
    // be written as infinity or not-a-number and poison every later figure.
    if ((marks & kAmountValid) == 0 || (marks & kAmountInfinite)) {
      return tell(dialog, kIncompleteFields);
    }

    StockRecord edited = Stock();
    StoreAmount(edited.unitsOnHand, result);
    if (!CommitStock(edited)) {
      platform::MessageBox(&dialog, kFileFailureMessage, platform::kCaption, platform::kMbOk);
      return;
    }
    AppendLog(event);
    platform::MessageBox(&dialog, kUpdateLogged, platform::kCaption, platform::kMbIconInformation);
    dialog.close();
  }

  static void tell(Dialog& dialog, const char* refusal) {
    platform::MessageBox(&dialog, refusal, platform::kCaption, platform::kMbIconError);
  }
};

}  // namespace

void RunStockControl(platform::Dialog& owner) {
  StockControlProc proc;
  platform::RunModal(StockControlTemplate(), proc, &owner);
}

}  // namespace credora
