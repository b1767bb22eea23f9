#include "tasks/postings/payment_posting.h"

#include "convert/text.h"
#include "resources/client_messages.h"
#include "store/account_file.h"
#include "store/branch_file.h"
#include "store/loan_file.h"
#include "store/posting.h"
#include "store/stock_file.h"
#include "tasks/loan_math.h"

namespace credora {

PaymentPosted PostPayment(const PaymentEntry& entry) {
  PaymentPosted posted;
  Posting posting;
  if (!posting.ready()) return {PostingResult::Failed()};
  PaymentOutcome outcome;
  if (!entry.minimumDue.empty() && !entry.maximumDue.empty() && !entry.payment.empty() &&
      !entry.invoice.empty()) {
    outcome = ComputePayment(entry.payment, entry.minimumDue, entry.maximumDue,
                             static_cast<std::int32_t>(ParseDigits(entry.monthsLeft)),
                             entry.payableDate, LoadAmount(Stock().unitsOnHand));
  }
  if (!outcome.accepted) return {PostingResult::Refused(resources::kInvalidPayment)};

  // Everything that could refuse the posting is checked before anything changes: the loan
  // record to be rewritten (invoice and account number together, so a repeated invoice number
  // never reaches another client's loan) and room in the receipt counter.
  AccountRecord client = Accounts().slot(entry.slot);
  const std::optional<FoundLoan> found = FindLoan(entry.invoice, FieldText(client.accountNumber));
  if (!found) return {PostingResult::Failed()};
  BranchRecord branch = Branch();
  if (!StepCounter(branch.receiptCounter)) return {PostingResult::Refused(resources::kCounterFull)};

  const std::string receipt(FieldText(branch.receiptCounter));
  LoanRecord& loan = posted.loan;
  loan = found->record;
  SetFieldText(loan.lastReceipt, receipt);
  SetMonthsLeft(loan, outcome.monthsLeft);
  StoreAmount(loan.installment, outcome.installment);
  StoreAmount(loan.balance, outcome.balance);
  if (!outcome.settled) SetFieldText(loan.dueDate, NextDueDate(FieldText(loan.dueDate)));
  StockRecord stock = Stock();
  StoreAmount(stock.unitsOnHand, outcome.unitsOnHandAfter);
  ++stock.paymentsThisShift;  // one byte: wraps from 255 to 0

  posting.storeBranch(branch);
  posting.rewriteLoan(found->offset, loan);
  if (outcome.settled) {
    client.activeLoan = 0;
    posting.storeSlot(entry.slot, client);
  }
  posting.storeStock(stock);
  const LogStamp stamp =
      posting.appendLog(receipt + "," + std::string(FieldText(loan.accountNumber)) + "," +
                        std::string(FieldText(branch.shiftConsultant)));
  if (!posting.commit()) return {PostingResult::Failed()};
  LoanBuffer() = loan;
  posted.paid = outcome.payment;
  posted.time = stamp.time;
  return posted;
}

}  // namespace credora
