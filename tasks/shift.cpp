#include "tasks/shift.h"

#include <string>

#include "convert/amount.h"
#include "convert/text.h"
#include "platform/message_box.h"
#include "resources/messages.h"
#include "resources/shift_template.h"
#include "store/backup_folder.h"
#include "store/branch_file.h"
#include "store/stock_file.h"
#include "tasks/posting_message.h"
#include "tasks/postings/shift_posting.h"

namespace credora {
namespace {

using namespace resources;
using platform::Dialog;

constexpr const char* kShiftBackupFailed =
    "The shift has ended, but its backup could not be written:\r\n";
constexpr const char* kShiftEndQuestion =
    "Shift in progress, do you wish to\r\nshift-end and cashup as consultant\r\n";

CashUpDocument& CashUpDocumentSlot() {
  static CashUpDocument document;
  return document;
}

class ShiftProc : public platform::DialogProc {
 public:
  void init(Dialog& dialog) override {
    platform::SetCurrentDialog(&dialog);
    if (Branch().shiftInProgress != 0) {
      endShift(dialog);
      dialog.close();
      return;
    }
    if (!BranchLoaded()) {
      platform::Refuse(dialog, kSetupBranchFirst);
      dialog.close();
      return;
    }
    // The stock record in memory, as the main dialog read it and later tasks changed it.
    dialog.setText(kLastRepValue, FieldText(Branch().shiftConsultant));
    dialog.setText(kStockOnHandValue, FormatAmount(LoadAmount(Stock().unitsOnHand)));
  }

  void command(Dialog& dialog, int id) override {
    if (id == kStartShiftButton) return startShift(dialog);
    DialogProc::command(dialog, id);
  }

 private:
  static void startShift(Dialog& dialog) {
    const PostingResult result =
        StartShift(dialog.checked(kConsentBox),
                   dialog.text(kRepNameBox, sizeof BranchRecord{}.shiftConsultant));
    if (!result.done()) return TellNotPosted(dialog, result, FailureStyle::kPlain);
    dialog.close();
  }

  void endShift(Dialog& dialog) {
    const std::string consultant(FieldText(Branch().shiftConsultant));
    if (!platform::Ask(dialog, kShiftEndQuestion + consultant,
                       platform::kMbOkCancel | platform::kMbIconWarning)) {
      return platform::Refuse(dialog, kCanceled);
    }
    const PostingResult result = EndShift([&dialog](const CashUpFigures& figures) {
      if (const CashUpDocument& document = CashUpDocumentSlot()) document(dialog, figures);
    });
    if (!result.done()) return TellNotPosted(dialog, result, FailureStyle::kPlain);
    // The shift has ended whatever becomes of its backup; a failed one is only told.
    if (const std::string failure = BackUpAtShiftEnd(); !failure.empty()) {
      platform::Inform(dialog, kShiftBackupFailed + failure, platform::kMbIconWarning);
    }
  }
};

}  // namespace

void SetCashUpDocument(CashUpDocument document) {
  CashUpDocumentSlot() = std::move(document);
}

void RunShift(platform::Dialog& owner) {
  ShiftProc proc;
  platform::RunModal(ShiftTemplate(), proc, &owner);
}

}  // namespace credora
