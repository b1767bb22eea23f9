#include "tasks/postings/branch_posting.h"

#include "convert/amount.h"
#include "resources/messages.h"
#include "store/branch_file.h"
#include "store/posting.h"

namespace credora {
namespace {

constexpr const char* kLogMessage = "BRANCH.dat";  // the settings are logged by the file's name

}  // namespace

PostingResult ApplyBranch(std::string_view rate, std::span<const BranchText> texts) {
  Posting posting;
  if (!posting.ready()) return PostingResult::Failed();
  BranchRecord edited = Branch();
  Amount rateValue = 0;
  if (rate.empty() || !ParseAmount(rate, rateValue)) {
    return PostingResult::Refused(resources::kIncompleteFields);
  }
  StoreAmount(edited.fixedLoanRate, rateValue);
  for (const BranchText& box : texts) {
    if (box.text.empty()) return PostingResult::Refused(resources::kIncompleteFields);
    box.field.store(edited, box.text);
  }
  posting.storeBranch(edited);
  posting.appendLog(kLogMessage);
  return posting.commit() ? PostingResult::Done() : PostingResult::Failed();
}

}  // namespace credora
