#include "tasks/postings/client_posting.h"

#include <string_view>

#include "convert/text.h"
#include "resources/client_messages.h"
#include "resources/messages.h"
#include "store/account_file.h"
#include "store/branch_file.h"
#include "store/posting.h"
#include "store/stock_file.h"
#include "tasks/account_dialog_rules.h"

namespace credora {
namespace {

using resources::kIncompleteFields;

// Whether a stored client holds this account number as a whole field.
bool AccountNumberInUse(const AccountFile& file, std::string_view number) {
  for (std::size_t slot = 0; slot < file.usedCount(); ++slot) {
    if (FieldText(file.slot(slot).accountNumber) == number) return true;
  }
  return false;
}

PostingResult Stored() {
  SetAccountsExist();
  return PostingResult::Done();
}

}  // namespace

PostingResult SubmitClient(std::size_t slot, std::span<const std::string> texts) {
  Posting posting;
  if (!posting.ready()) return PostingResult::Failed();
  AccountFile& file = Accounts();
  const bool resubmit = IsUsed(file.slot(slot));
  // A new client starts from a clean record: zero bytes and no active loan.
  AccountRecord edited = resubmit ? file.slot(slot) : AccountRecord{};
  const std::span<const AccountBox> boxes = AccountBoxes();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const std::string_view text = i < texts.size() ? std::string_view(texts[i]) : "";
    if (!PassesRule(boxes[i], text)) return PostingResult::Refused(kIncompleteFields);
    SetField(edited, boxes[i], text);
  }
  MarkUsed(edited);

  if (resubmit) {
    posting.storeSlot(slot, edited);
    return posting.commit() ? Stored() : PostingResult::Failed();
  }
  // Only the end slot takes a new client; any other free slot would break the used run.
  if (slot != file.endSlot()) return PostingResult::Refused(kIncompleteFields);
  if (file.usedContains(FieldText(edited.idNumber))) {
    return PostingResult::Refused(kIncompleteFields, resources::kDuplicateId);
  }
  if (AccountNumberInUse(file, FieldText(edited.accountNumber))) {
    return PostingResult::Refused(resources::kAccountNumberInUse);
  }
  BranchRecord branch = Branch();
  if (!StepCounter(branch.accountCounter)) return PostingResult::Refused(resources::kCounterFull);
  StockRecord stock = Stock();
  ++stock.newAccountsThisShift;  // one byte: wraps from 255 to 0

  posting.storeSlot(slot, edited);
  posting.storeBranch(branch);
  posting.storeStock(stock);
  return posting.commit() ? Stored() : PostingResult::Failed();
}

}  // namespace credora
