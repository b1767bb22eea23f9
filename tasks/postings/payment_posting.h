// The payment posting of the payment dialog's Print Receipt.
#pragma once

#include <cstddef>
#include <string>

#include "convert/amount.h"
#include "store/records.h"
#include "tasks/postings/posting_result.h"

namespace credora {

// What the payment dialog shows when Print Receipt is pressed: the latest loan's figures as
// listed, and the payment as typed.
struct PaymentEntry {
  std::size_t slot = 0;  // the client found, in the mapped client file
  std::string minimumDue;
  std::string maximumDue;
  std::string payment;
  std::string invoice;
  std::string monthsLeft;
  std::string payableDate;
};

struct PaymentPosted {
  PostingResult result;
  LoanRecord loan{};  // the record as rewritten, which the receipt prints
  Amount paid = 0;
  std::string time{};  // the time of the log line, which the receipt prints
};

// An empty field or a payment out of range is refused (invalid payment). The loan record to be
// rewritten must still be there under the invoice and the client's account number together,
// else the posting fails before anything changes; a full receipt counter is refused. Then, in
// this order: the receipt counter is stepped (its new value is the receipt number), the loan
// record rewritten (the receipt number, months left, installment, balance and, unless settled,
// the due date a month on), a settling payment clears the client's active-loan flag, the units
// on hand rise by the payment with the shift's payment count, and
// "<receipt>,<account>,<consultant>" is logged. The record is also left in LoanBuffer().
PaymentPosted PostPayment(const PaymentEntry& entry);

}  // namespace credora
