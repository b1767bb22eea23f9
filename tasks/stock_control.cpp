#include "tasks/stock_control.h"

#include <string>

#include "convert/amount.h"
#include "platform/message_box.h"
#include "resources/messages.h"
#include "resources/stock_control_template.h"
#include "store/stock_file.h"
#include "tasks/posting_message.h"
#include "tasks/postings/stock_posting.h"

namespace credora {
namespace {

using namespace resources;
using platform::Dialog;

constexpr std::size_t kBoxBuffer = 50;  // units and reason are read with at most 49 characters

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
    if (id == kBookInButton) return book(dialog, StockDirection::kIn);
    if (id == kBookOutButton) return book(dialog, StockDirection::kOut);
    DialogProc::command(dialog, id);
  }

 private:
  static void book(Dialog& dialog, StockDirection direction) {
    const StockBooking booking{direction, dialog.text(kUnitsBox, kBoxBuffer),
                               dialog.text(kReasonBox, kBoxBuffer)};
    const PostingResult result = BookStock(booking, [&dialog](const std::string& question) {
      return platform::Ask(dialog, question, platform::kMbOkCancel);
    });
    if (!result.done()) return TellNotPosted(dialog, result, FailureStyle::kPlain);
    platform::Inform(dialog, kUpdateLogged);
    dialog.close();
  }
};

}  // namespace

void RunStockControl(platform::Dialog& owner) {
  StockControlProc proc;
  platform::RunModal(StockControlTemplate(), proc, &owner);
}

}  // namespace credora
