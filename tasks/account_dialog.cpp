#include "tasks/account_dialog.h"

#include <string>

#include "convert/text.h"
#include "platform/message_box.h"
#include "resources/account_template.h"
#include "resources/client_messages.h"
#include "resources/messages.h"
#include "resources/pictures.h"
#include "store/account_file.h"
#include "store/branch_file.h"
#include "store/stock_file.h"
#include "tasks/account_dialog_rules.h"
#include "tasks/client_gate.h"
#include "tasks/find_dialog.h"

namespace credora {
namespace {

using platform::Dialog;
using platform::ScrollRequest;
namespace ids = resources::account;

int Ask(Dialog& dialog, const char* question) {
  return platform::MessageBox(&dialog, question, platform::kCaption,
                              platform::kMbOkCancel | platform::kMbIconWarning);
}

void Refuse(Dialog& dialog, const char* text) {
  platform::MessageBox(&dialog, text, platform::kCaption, platform::kMbIconError);
}

class AccountProc : public ClientDialogProc {
 public:
  AccountProc() : ClientDialogProc(ClientNeeds::Shift) {}

  void command(Dialog& dialog, int id) override {
    switch (id) {
      case ids::kNewAccountButton:
        return newAccount(dialog);
      case ids::kSubmitButton:
        return submit(dialog);
      case ids::kFindButton:
        RunFindAccount(dialog);
        return show(dialog, Accounts().currentAccount());
      default:
        DialogProc::command(dialog, id);
    }
  }

  void scroll(Dialog& dialog, int id, ScrollRequest request, int trackPosition) override {
    if (id != ids::kBrowseBar) return;
    const int position = dialog.scrollPosition(id);
    const int maximum = dialog.scrollMaximum(id);
    int next = position;
    switch (request) {
      case ScrollRequest::LineLeft:
      case ScrollRequest::PageLeft:  // the page is one client
        next = position - 1;
        break;
      case ScrollRequest::LineRight:
      case ScrollRequest::PageRight:
        next = position + 1;
        break;
      case ScrollRequest::ThumbTrack:
      case ScrollRequest::ThumbPosition:
        next = trackPosition;
        break;
      case ScrollRequest::ToLeftEnd:
        next = 0;
        break;
      case ScrollRequest::ToRightEnd:
        next = maximum;
        break;
      case ScrollRequest::EndScroll:
        break;
    }
    if (next < 0 || next > maximum) return;
    dialog.setScrollPosition(id, next);
    show(dialog, static_cast<std::size_t>(next));
  }

 protected:
  void prepare(Dialog& dialog) override {
    show(dialog, 0);
    dialog.setPicture(resources::LoadPicture(ids::kPicture), ids::kPictureX, ids::kPictureY,
                      ids::kPictureWidth, ids::kPictureHeight);
    const std::size_t used = Accounts().usedCount();
    const int last = used > 0 ? static_cast<int>(used - 1) : 0;
    dialog.setScrollRange(ids::kBrowseBar, 0, last, 1);
    dialog.setScrollPosition(ids::kBrowseBar, 0);
  }

 private:
  // Shows the slot's record in every box and selects it; typed changes are discarded.
  static void show(Dialog& dialog, std::size_t slot) {
    AccountFile& file = Accounts();
    file.setCurrentAccount(slot);
    const AccountRecord& record = file.slot(slot);
    for (const AccountBox& box : AccountBoxes()) dialog.setText(box.id, FieldOf(record, box));
  }

  static void newAccount(Dialog& dialog) {
    if (Ask(dialog, resources::kAddClientQuestion) != platform::kAnswerOk) return;
    dialog.setText(ids::kNumberValue, NextAccountNumber(Branch()));
    for (const AccountBox& box : AccountBoxes()) {
      if (box.id != ids::kNumberValue) dialog.setText(box.id, "");
    }
    Accounts().setCurrentAccount(Accounts().endSlot());
  }

  static void submit(Dialog& dialog) {
    if (Ask(dialog, resources::kSubmitClientQuestion) != platform::kAnswerOk) return;
    AccountFile& file = Accounts();
    const std::size_t slot = file.currentAccount();
    const bool resubmit = IsUsed(file.slot(slot));
    // A new client starts from a clean record: zero bytes and no active loan.
    AccountRecord edited = resubmit ? file.slot(slot) : AccountRecord{};
    for (const AccountBox& box : AccountBoxes()) {
      const std::string text = dialog.text(box.id, box.field.width);
      if (!PassesRule(box, text)) return Refuse(dialog, resources::kIncompleteFields);
      SetField(edited, box, text);
    }
    MarkUsed(edited);

    if (resubmit) {
      if (!replaceSlot(slot, edited)) return Refuse(dialog, kFileFailureMessage);
      return stored(dialog);
    }
    // Only the end slot takes a new client; any other free slot would break the used run.
    if (slot != file.endSlot()) return Refuse(dialog, resources::kIncompleteFields);
    if (file.usedContains(FieldText(edited.idNumber))) {
      platform::MessageBox(&dialog, resources::kDuplicateId, platform::kCaption,
                           platform::kMbIconWarning);
      return Refuse(dialog, resources::kIncompleteFields);
    }
    if (AccountNumberInUse(file, FieldText(edited.accountNumber))) {
      return Refuse(dialog, resources::kAccountNumberInUse);
    }
    BranchRecord branch = Branch();
    if (!StepCounter(branch.accountCounter)) return Refuse(dialog, resources::kCounterFull);
    StockRecord stock = Stock();
    ++stock.newAccountsThisShift;  // one byte: wraps from 255 to 0

    // The client, the counter and the count change together or not at all.
    const AccountRecord before = file.slot(slot);
    const BranchRecord branchBefore = Branch();
    if (!replaceSlot(slot, edited)) return Refuse(dialog, kFileFailureMessage);
    if (!CommitBranch(branch)) {
      replaceSlot(slot, before);
      return Refuse(dialog, kFileFailureMessage);
    }
    if (!CommitStock(stock)) {
      CommitBranch(branchBefore);
      replaceSlot(slot, before);
      return Refuse(dialog, kFileFailureMessage);
    }
    stored(dialog);
  }

  // Whether a stored client holds this account number as a whole field.
  static bool AccountNumberInUse(const AccountFile& file, std::string_view number) {
    for (std::size_t slot = 0; slot < file.usedCount(); ++slot) {
      if (FieldText(file.slot(slot).accountNumber) == number) return true;
    }
    return false;
  }

  // Writes the slot and has it on disk before anyone is told it was stored; a slot that
  // cannot be written through is put back as it was.
  static bool replaceSlot(std::size_t slot, const AccountRecord& record) {
    AccountFile& file = Accounts();
    const AccountRecord before = file.slot(slot);
    file.slot(slot) = record;
    if (file.commit(slot)) return true;
    file.slot(slot) = before;
    file.commit(slot);
    return false;
  }

  static void stored(Dialog& dialog) {
    platform::MessageBox(&dialog, resources::kUpdateLogged, platform::kCaption,
                         platform::kMbIconInformation);
    SetAccountsExist();
    dialog.close();
  }
};

}  // namespace

void RunAccountDialog(platform::Dialog& owner) {
  AccountProc proc;
  platform::RunModal(ids::Template(), proc, &owner);
}

}  // namespace credora
