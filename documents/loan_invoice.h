// The loan invoice the client signs when a loan is issued.
#pragma once

#include <string_view>

#include "store/records.h"

namespace credora {

// Writes the invoice of the loan just posted into the current document. The date is the
// loan's start date; `time` is the time stamp of the posting's log line.
void BuildLoanInvoice(const BranchRecord& branch, const AccountRecord& account,
                      const LoanRecord& loan, std::string_view time);

}  // namespace credora
