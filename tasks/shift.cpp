#include "tasks/shift.h"

#include <string>

#include "convert/amount.h"
#include "convert/text.h"
#include "platform/message_box.h"
#include "resources/messages.h"
#include "resources/shift_template.h"
#include "store/account_file.h"
#include "store/backup_folder.h"
#include "store/branch_file.h"
#include "store/event_log.h"
#include "store/stock_file.h"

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

void Tell(Dialog& dialog, const char* text, unsigned style) {
  platform::MessageBox(&dialog, text, platform::kCaption, style);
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
      Tell(dialog, kSetupBranchFirst, platform::kMbIconError);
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
  // The name goes into a copy: a refused start leaves the last representative as it was.
  void startShift(Dialog& dialog) {
    if (!dialog.checked(kConsentBox))
      return Tell(dialog, kIncompleteFields, platform::kMbIconError);
    BranchRecord edited = Branch();
    const std::string name = dialog.text(kRepNameBox, sizeof edited.shiftConsultant);
    if (name.empty()) return Tell(dialog, kIncompleteFields, platform::kMbIconError);
    SetFieldText(edited.shiftConsultant, name);
    edited.shiftInProgress = 1;
    if (!CommitBranch(edited)) return Tell(dialog, kFileFailureMessage, platform::kMbOk);
    AppendLog(name);
    dialog.close();
  }

  void endShift(Dialog& dialog) {
    const std::string consultant(FieldText(Branch().shiftConsultant));
    if (platform::MessageBox(&dialog, kShiftEndQuestion + consultant, platform::kCaption,
                             platform::kMbOkCancel | platform::kMbIconWarning) !=
        platform::kAnswerOk) {
      return Tell(dialog, kCanceled, platform::kMbIconError);
    }
    const BranchRecord branchBefore = Branch();
    const StockRecord stockBefore = Stock();

    const CashUpFigures figures = PrepareCashUpFigures(Stock());
    Stock().openingStock = Stock().unitsOnHand;

    // The cash-up report is produced here: after the opening stock has moved, before the
    // shift's counts are reset.
    if (const CashUpDocument& document = CashUpDocumentSlot()) document(dialog, figures);

    StockRecord stock = Stock();
    stock.paymentsThisShift = 0;
    stock.newAccountsThisShift = 0;
    stock.invoicesThisShift = 0;
    BranchRecord branch = Branch();
    branch.shiftInProgress = 0;
    if (!CommitBranch(branch)) {
      Stock() = stockBefore;
      return Tell(dialog, kFileFailureMessage, platform::kMbOk);
    }
    if (!CommitStock(stock)) {
      // The shift must not look ended in one file and running in the other.
      Stock() = stockBefore;
      CommitBranch(branchBefore);
      return Tell(dialog, kFileFailureMessage, platform::kMbOk);
    }
    AppendLog(consultant);
    // The shift has ended whatever becomes of its backup; a failed one is only told.
    if (const std::string failure = BackUpAtShiftEnd(); !failure.empty()) {
      Tell(dialog, (kShiftBackupFailed + failure).c_str(), platform::kMbIconWarning);
    }
  }
};

}  // namespace

CashUpFigures PrepareCashUpFigures(const StockRecord& stock) {
  const Amount onHand = LoadAmount(stock.unitsOnHand);
  const Amount opening = LoadAmount(stock.openingStock);
  return {
      FormatAmount(onHand),
      FormatAmount(opening),
      FormatLong(stock.paymentsThisShift),
      FormatLong(stock.newAccountsThisShift),
      FormatLong(stock.invoicesThisShift),
      FormatAmount(opening - onHand),
  };
}

void SetCashUpDocument(CashUpDocument document) {
  CashUpDocumentSlot() = std::move(document);
}

void RunShift(platform::Dialog& owner) {
  ShiftProc proc;
  platform::RunModal(ShiftTemplate(), proc, &owner);
}

}  // namespace credora
