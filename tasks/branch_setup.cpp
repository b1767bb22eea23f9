#include "tasks/branch_setup.h"

#include <vector>

#include "convert/amount.h"
#include "platform/message_box.h"
#include "resources/branch_setup_template.h"
#include "resources/messages.h"
#include "store/branch_file.h"
#include "tasks/posting_message.h"
#include "tasks/postings/branch_posting.h"
#include "tasks/record_field.h"

namespace credora {
namespace {

using namespace resources;
using platform::Dialog;

// A box and the text field of the record behind it.
struct BoxField {
  int id;
  RecordField<BranchRecord> field;
};

// The text boxes in the order Apply stores them, each with its field of the record. The rate
// box comes first and is read on its own (it is converted, not copied).
constexpr BoxField kTextBoxes[] = {
    {kAccountCounterBox, Field<&BranchRecord::accountCounter>()},
    {kInvoiceCounterBox, Field<&BranchRecord::invoiceCounter>()},
    {kReceiptCounterBox, Field<&BranchRecord::receiptCounter>()},
    {kBranchNumberBox, Field<&BranchRecord::branchNumber>()},
    {kCompanyNameBox, Field<&BranchRecord::companyName>()},
    {kAddress1Box, Field<&BranchRecord::address1>()},
    {kAddress2Box, Field<&BranchRecord::address2>()},
    {kAddress3Box, Field<&BranchRecord::address3>()},
    {kTelephoneBox, Field<&BranchRecord::telephone>()},
    {kFacsimileBox, Field<&BranchRecord::facsimile>()},
    {kCompanyNumberBox, Field<&BranchRecord::companyNumber>()},
    {kVatNumberBox, Field<&BranchRecord::vatNumber>()},
    {kConsultantBox, Field<&BranchRecord::shiftConsultant>()},
};

constexpr std::size_t kRateBuffer = 50;  // the rate is read with at most 49 characters

class BranchSetUpProc : public platform::DialogProc {
 public:
  void init(Dialog& dialog) override {
    platform::SetCurrentDialog(&dialog);
    // Show what the file holds, not what memory may hold.
    ClearBranch();
    ReadBranch();
    if (!BranchLoaded()) return;
    BranchRecord& branch = Branch();
    dialog.setText(kFixedLoanRateBox, FormatAmount(LoadAmount(branch.fixedLoanRate)));
    for (const BoxField& box : kTextBoxes) dialog.setText(box.id, box.field.shown(branch));
  }

  void command(Dialog& dialog, int id) override {
    if (id == kApplyButton) return apply(dialog);
    DialogProc::command(dialog, id);
  }

 private:
  // The record in memory changes only when the whole Apply has been posted, so a refused
  // Apply leaves nothing half-typed behind for a later write.
  static void apply(Dialog& dialog) {
    std::vector<BranchText> texts;
    for (const BoxField& box : kTextBoxes) {
      texts.push_back({box.field, dialog.text(box.id, box.field.width)});
    }
    const PostingResult result = ApplyBranch(dialog.text(kFixedLoanRateBox, kRateBuffer), texts);
    if (!result.done()) return TellNotPosted(dialog, result, FailureStyle::kPlain);
    platform::Inform(dialog, kUpdateLogged);
    dialog.close();
  }
};

}  // namespace

void RunBranchSetUp(platform::Dialog& owner) {
  BranchSetUpProc proc;
  platform::RunModal(BranchSetUpTemplate(), proc, &owner);
}

}  // namespace credora
