// Records as the dialogs leave them, for the tests and the dialog pictures: a branch, its
// stock, clients and loans, and the worked loan the documents are checked against.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "documents/document_builder.h"
#include "store/records.h"

namespace credora::test {

// Three Luhn-valid ID numbers (checked by hand).
inline constexpr const char* kIdA = "8001015009087";
inline constexpr const char* kIdB = "9202204720083";
inline constexpr const char* kIdC = "7506151234084";

// A branch as an administrator sets it up: counters 41 / 17 / 96, branch 12, minimum rate 25,
// consultant M JONES, no shift in progress.
BranchRecord SampleBranch();
// The same branch with a shift in progress.
BranchRecord ShiftBranch();

StockRecord StockOf(long double unitsOnHand, long double openingStock = 0, int payments = 0,
                    int newAccounts = 0, int invoices = 0);
// The stock during a shift that started with these units on hand.
StockRecord ShiftStock(long double unitsOnHand, int payments = 0, int newAccounts = 0,
                       int invoices = 0);

// A used client record with the fields a client needs.
AccountRecord Client(const char* account, const char* id, const char* surname,
                     const char* name = "THANDI", const char* telephone = "0115550100",
                     bool activeLoan = false);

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
// A loan record as the loan file holds it.
LoanRecord MakeLoan(const LoanValues& values);
// A loan of 1000 at 30 % from 6 October 2006 to 15 January 2007, no receipt yet.
LoanRecord Loan(const char* account, const char* invoice, long double balance,
                long double installment, int monthsLeft, const char* due = "28112006");

// The documents' worked example: a branch with every field the documents print filled in
// (invoice counter already stepped past the worked loan's number), its client "1200001", and
// the loan of 1000 at 30 % for three months issued 6 Oct 2006 as invoice 100.
BranchRecord WorkedBranch();
AccountRecord WorkedClient();
LoanRecord WorkedLoan();

// Hands the records over the way the loan file reader does: each through one reused buffer.
LoanSource LoansFrom(const std::vector<LoanRecord>& loans);

}  // namespace credora::test
