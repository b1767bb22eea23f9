// Branch set-up's Apply: the typed settings become the branch record, with one log line.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "store/records.h"
#include "tasks/postings/posting_result.h"
#include "tasks/record_field.h"

namespace credora {

// A text box of the dialog as read, with the record field it is stored into.
struct BranchText {
  RecordField<BranchRecord> field;
  std::string text;
};

// The rate must be a number and every text must be there (incomplete-fields refusal); the
// texts are stored in the order given, into a copy of the branch record, which is then posted
// with the log line "BRANCH.dat".
PostingResult ApplyBranch(std::string_view rate, std::span<const BranchText> texts);

}  // namespace credora
