#include "tasks/branch_setup.h"

#include <cstring>
#include <span>

#include "convert/amount.h"
#include "convert/text.h"
#include "platform/message_box.h"
#include "resources/branch_setup_template.h"
#include "resources/messages.h"
#include "store/account_file.h"
#include "store/branch_file.h"
#include "store/event_log.h"

namespace credora {
namespace {

using namespace resources;
using platform::Dialog;

// A box and the text field of the record behind it.
struct BoxField {
  int id;
  std::span<char> (*field)(BranchRecord&);
};

// The text of a field: up to its first zero byte, never past its end.
std::string_view ShownField(std::span<const char> field) {
  return std::string_view(field.data(), ::strnlen(field.data(), field.size()));
}

// At most size - 1 characters and the terminator; the bytes after it stay as they were.
void StoreField(std::span<char> field, std::string_view text) {
  const std::size_t n = text.size() < field.size() - 1 ? text.size() : field.size() - 1;
  std::memcpy(field.data(), text.data(), n);
  field[n] = '\0';
}

// The text boxes in the order Apply reads them, each with its field of the record. The rate
// box comes first and is read on its own (it is converted, not copied).
constexpr BoxField kTextBoxes[] = {
    {kAccountCounterBox, [](BranchRecord& r) { return std::span<char>(r.accountCounter); }},
    {kInvoiceCounterBox, [](BranchRecord& r) { return std::span<char>(r.invoiceCounter); }},
    {kReceiptCounterBox, [](BranchRecord& r) { return std::span<char>(r.receiptCounter); }},
    {kBranchNumberBox, [](BranchRecord& r) { return std::span<char>(r.branchNumber); }},
    {kCompanyNameBox, [](BranchRecord& r) { return std::span<char>(r.companyName); }},
    {kAddress1Box, [](BranchRecord& r) { return std::span<char>(r.address1); }},
    {kAddress2Box, [](BranchRecord& r) { return std::span<char>(r.address2); }},
    {kAddress3Box, [](BranchRecord& r) { return std::span<char>(r.address3); }},
    {kTelephoneBox, [](BranchRecord& r) { return std::span<char>(r.telephone); }},
    {kFacsimileBox, [](BranchRecord& r) { return std::span<char>(r.facsimile); }},
    {kCompanyNumberBox, [](BranchRecord& r) { return std::span<char>(r.companyNumber); }},
    {kVatNumberBox, [](BranchRecord& r) { return std::span<char>(r.vatNumber); }},
    {kConsultantBox, [](BranchRecord& r) { return std::span<char>(r.shiftConsultant); }},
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
    for (const auto& box : kTextBoxes) dialog.setText(box.id, ShownField(box.field(branch)));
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
    for (const auto& box : kTextBoxes) {
      const std::span<char> field = box.field(edited);
      const std::string text = dialog.text(box.id, field.size());
      if (text.empty()) return refuse(dialog);
      StoreField(field, text);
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
