// The account detail report: one client's details and every loan ever issued on the account.
#pragma once

#include <string_view>

#include "documents/document_builder.h"
#include "store/records.h"

namespace credora {

// Writes the report into the current document. `loans` hands over the loan file's records
// in file order; those of this client (whole account number equal) are printed in that order.
void BuildAccountReport(const BranchRecord& branch, const AccountRecord& account,
                        std::string_view date, std::string_view time, const LoanSource& loans);

}  // namespace credora
