#include "tasks/postings/loan_posting.h"

#include <cstring>

#include "convert/amount.h"
#include "convert/text.h"
#include "resources/client_messages.h"
#include "store/account_file.h"
#include "store/branch_file.h"
#include "store/loan_file.h"
#include "store/posting.h"
#include "store/stock_file.h"
#include "tasks/loan_math.h"

namespace credora {

LoanPosted PostLoan(const LoanEntry& entry) {
  LoanPosted posted;
  Posting posting;
  if (!posting.ready()) return {PostingResult::Failed()};
  BranchRecord branch = Branch();
  const std::string invoice(FieldText(branch.invoiceCounter));
  if (!StepCounter(branch.invoiceCounter)) return {PostingResult::Refused(resources::kCounterFull)};
  const IssuedLoan issued =
      ComputeIssuedLoan(entry.amount, entry.rate, entry.totalOwed, entry.installment, entry.term,
                        LoadAmount(Stock().unitsOnHand));
  if (!issued.valid) return {PostingResult::Refused(resources::kLoanNotReady)};

  LoanRecord& loan = posted.loan;
  SetMonthsLeft(loan, issued.monthsLeft);
  SetFieldText(loan.accountNumber, entry.account);
  SetFieldText(loan.startDate, entry.startDate);
  SetFieldText(loan.endDate, entry.endDate);
  SetFieldText(loan.dueDate, entry.firstDueDate);
  SetFieldText(loan.invoiceNumber, invoice);
  StoreAmount(loan.loanAmount, issued.loanAmount);
  StoreAmount(loan.rate, issued.rate);
  StoreAmount(loan.balance, issued.balance);
  StoreAmount(loan.installment, issued.installment);
  StoreAmount(loan.profitPerMonth, issued.profitPerMonth);
  std::memcpy(loan.lineEnd, "\r\n", 2);

  AccountRecord client = Accounts().slot(entry.slot);
  client.activeLoan = 1;
  StockRecord stock = Stock();
  StoreAmount(stock.unitsOnHand, issued.unitsOnHandAfter);
  ++stock.invoicesThisShift;  // one byte: wraps from 255 to 0

  posting.appendLoan(loan);
  posting.storeSlot(entry.slot, client);
  posting.storeBranch(branch);
  posting.storeStock(stock);
  const LogStamp stamp = posting.appendLog(entry.account + "," + invoice + "," +
                                           std::string(FieldText(branch.shiftConsultant)));
  if (!posting.commit()) return {PostingResult::Failed()};
  LoanBuffer() = loan;
  posted.time = stamp.time;
  return posted;
}

}  // namespace credora
