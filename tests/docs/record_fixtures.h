// Records as the posting dialogs leave them, for the document tests.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "docs/document_builder.h"
#include "store/records.h"

namespace credora::docs_test {

// A branch with every field the documents print filled in; invoice counter already stepped
// past the worked loan's number.
BranchRecord WorkedBranch();
// The client of the worked loan, account "1200001".
AccountRecord WorkedClient();

struct LoanValues {
  std::string_view account;
  std::string_view invoice;
  std::string_view startDate;
  std::string_view endDate;
  std::string_view dueDate;
  std::string_view lastReceipt;
  std::int32_t monthsLeft;
  long double loanAmount, rate, balance, installment, profitPerMonth;
};
LoanRecord MakeLoan(const LoanValues& values);
// 1000 at 30 % for three months, issued 6 Oct 2006 as invoice 100.
LoanRecord WorkedLoan();

// Hands the records over the way the loan file reader does: each through one reused buffer.
LoanSource LoansFrom(const std::vector<LoanRecord>& loans);

}  // namespace credora::docs_test
