#include "tasks/branch_setup.h"

#include "convert/amount.h"
#include "platform/message_box.h"
#include "resources/branch_setup_template.h"
#include "resources/messages.h"
#include "store/account_file.h"
#include "store/branch_file.h"
#include "store/event_log.h"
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

// The text boxes in the order Apply reads them, each with its field of the record. The rate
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
constexpr const char* kLogMessage = "BRANCH.dat";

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
  // Reads every box into a copy of the record; the record itself changes only when the whole
  // Apply has succeeded, so a refused Apply leaves nothing half-typed behind for a later write.
  void apply(Dialog& dialog) {
    BranchRecord edited = Branch();
    const std::string rate = dialog.text(kFixedLoanRateBox, kRateBuffer);
    Amount rateValue = 0;
    if (rate.empty() || !ParseAmount(rate, rateValue)) return refuse(dialog);
    StoreAmount(edited.fixedLoanRate, rateValue);
    for (const BoxField& box : kTextBoxes) {
      const std::string text = dialog.text(box.id, box.field.width);
      if (text.empty()) return refuse(dialog);
      box.field.store(edited, text);
    }
    if (!CommitBranch(edited)) {
      platform::MessageBox(&dialog, kFileFailureMessage, platform::kCaption, platform::kMbOk);
      return;
    }
    AppendLog(kLogMessage);
    platform::MessageBox(&dialog, kUpdateLogged, platform::kCaption, platform::kMbIconInformation);
    dialog.close();
  }

  void refuse(Dialog& dialog) {
    platform::MessageBox(&dialog, kIncompleteFields, platform::kCaption, platform::kMbIconError);
  }
};

}  // namespace

void RunBranchSetUp(platform::Dialog& owner) {
  BranchSetUpProc proc;
  platform::RunModal(BranchSetUpTemplate(), proc, &owner);
}

}  // namespace credora
