// The receipt handed to the client for an installment payment: the loan after the payment.
#pragma once

#include <string_view>

#include "convert/amount.h"
#include "store/records.h"

namespace credora {

// Writes the receipt of the payment just posted into the current document. `loan` is the
// record as the posting rewrote it; `date` is the payment dialog's "yyyyMMdd" of today and
// `time` the time stamp of the posting's log line.
void BuildPaymentReceipt(const BranchRecord& branch, const AccountRecord& account,
                         const LoanRecord& loan, Amount receiptAmount, std::string_view date,
                         std::string_view time);

}  // namespace credora
