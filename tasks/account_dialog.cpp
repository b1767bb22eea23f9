#include "tasks/account_dialog.h"

#include <string>
#include <vector>

#include "convert/text.h"
#include "platform/message_box.h"
#include "resources/account_template.h"
#include "resources/client_messages.h"
#include "resources/messages.h"
#include "store/account_file.h"
#include "store/branch_file.h"
#include "tasks/account_dialog_rules.h"
#include "tasks/client_gate.h"
#include "tasks/find_dialog.h"
#include "tasks/posting_message.h"
#include "tasks/postings/client_posting.h"

namespace credora {
namespace {

using platform::Dialog;
using platform::ScrollRequest;
namespace ids = resources::account;

bool Ask(Dialog& dialog, const char* question) {
  return platform::Ask(dialog, question, platform::kMbOkCancel | platform::kMbIconWarning);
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
    dialog.setPicture(ids::kPicture, ids::kPictureX, ids::kPictureY, ids::kPictureWidth,
                      ids::kPictureHeight);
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
    if (!Ask(dialog, resources::kAddClientQuestion)) return;
    dialog.setText(ids::kNumberValue, NextAccountNumber(Branch()));
    for (const AccountBox& box : AccountBoxes()) {
      if (box.id != ids::kNumberValue) dialog.setText(box.id, "");
    }
    Accounts().setCurrentAccount(Accounts().endSlot());
  }

  static void submit(Dialog& dialog) {
    if (!Ask(dialog, resources::kSubmitClientQuestion)) return;
    std::vector<std::string> texts;
    for (const AccountBox& box : AccountBoxes())
      texts.push_back(dialog.text(box.id, box.field.width));
    const PostingResult result = SubmitClient(Accounts().currentAccount(), texts);
    if (!result.done()) return TellNotPosted(dialog, result, FailureStyle::kError);
    platform::Inform(dialog, resources::kUpdateLogged);
    dialog.close();
  }
};

}  // namespace

void RunAccountDialog(platform::Dialog& owner) {
  AccountProc proc;
  platform::RunModal(ids::Template(), proc, &owner);
}

}  // namespace credora
