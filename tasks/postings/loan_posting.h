// The loan posting of the loan dialog's INVOICE, once the user has confirmed it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "store/records.h"
#include "tasks/postings/posting_result.h"

namespace credora {

// What the loan dialog shows and holds when INVOICE is confirmed.
struct LoanEntry {
  std::size_t slot = 0;  // the client found, in the mapped client file
  std::string account;   // the account number shown
  std::string amount;    // the amount, rate, total owed and installment as shown
  std::string rate;
  std::string totalOwed;
  std::string installment;
  std::int32_t term = 0;     // months
  std::string startDate;     // "yyyyMMdd": today when the end date was picked
  std::string endDate;       // "yyyyMMdd"
  std::string firstDueDate;  // "ddMMyyyy"
};

struct LoanPosted {
  PostingResult result;
  LoanRecord loan{};   // the record appended, which the invoice prints
  std::string time{};  // the time of the log line, which the invoice prints
};

// A full invoice counter is refused (counter full), as are shown figures that do not make a
// loan (requirements not met). Otherwise, in this order: the loan record is appended with the
// invoice counter's number, the client marked as having an active loan, the invoice counter
// stepped, the units on hand lowered by the amount with the shift's invoice count raised, and
// "<account>,<invoice>,<consultant>" logged. The record is also left in LoanBuffer().
LoanPosted PostLoan(const LoanEntry& entry);

}  // namespace credora
