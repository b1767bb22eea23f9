// The cash flow statement / due check sheet: the loans whose installment is due, and the
// figures of the whole active loan book.
#pragma once

#include <string_view>

#include "documents/document_builder.h"
#include "store/records.h"

namespace credora {

// Writes the statement into the current document. `today` is "yyyyMMdd"; a loan is listed
// when it is active (balance not exactly zero) and its due date is on or before today.
void BuildCashFlowStatement(const BranchRecord& branch, std::string_view today,
                            std::string_view time, const LoanSource& loans);

}  // namespace credora
