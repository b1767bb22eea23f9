// The loan arithmetic: every number the branch computes for a loan and for each installment.
// Plain functions over the texts the loan and payment dialogs show, so the dialogs and the
// tests call the same code. Amounts are 80-bit extended values throughout.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "convert/amount.h"

namespace credora {

// The dialogs read the amount and rate boxes with room for this many characters.
constexpr std::size_t kTypedAmountChars = 15;

// What the detail fields show when the amount or the rate is not acceptable.
inline constexpr char kRefusedDetailText[] = "0.00";

// Total owed from the amount and rate boxes. On refusal all three texts are "0.00".
struct TotalOwed {
  bool valid = false;                           // the "amounts valid" mark
  std::string amountText = kRefusedDetailText;  // "Amount initial": as typed
  std::string rateText = kRefusedDetailText;    // "Rate of Loan": as typed
  std::string totalText = kRefusedDetailText;   // "Total Owed": FormatAmount of the total
  Amount total = 0;
};
TotalOwed ComputeTotalOwed(std::string_view amountText, std::string_view rateText,
                           Amount minimumRate);

// Term in whole months between today and the end date, both "yyyyMMdd".
struct LoanTerm {
  bool valid = false;        // the "term valid" mark; on refusal the texts are empty
  std::int32_t months = 0;   // at least 1 when valid
  std::string endDate;       // "yyyyMMdd" as chosen
  std::string monthsText;    // "Months Period"
  std::string firstDueDate;  // "ddMMyyyy": the 28th of the month after today's
};
LoanTerm ComputeTerm(std::string_view todayYearFirst, std::string_view endYearFirst);

// "28" + next month + its year, from a year and month (December passes to January).
std::string DueDateAfter(std::int32_t year, std::int32_t month);
// The stored "ddMMyyyy" due date moved on by one month. A text that is not a date
// (damaged record) is returned unchanged rather than replaced by an invented one.
std::string NextDueDate(std::string_view dueDayFirst);

// Installment and stock check, run once the three marks are known. A shown total of nothing
// owed is refused as well.
struct Installment {
  bool ready = false;  // the "ready to invoice" mark; on refusal the text is empty
  std::string text;    // "Installment min.": FormatAmount of the installment
  Amount value = 0;
};
Installment ComputeInstallment(bool amountsValid, bool termValid, bool accountEligible,
                               std::string_view amountText, std::string_view totalText,
                               std::int32_t term, Amount unitsOnHand);

// The values a loan record receives at issue, each parsed from the text the dialog shows.
struct IssuedLoan {
  bool valid = false;  // false when a shown text does not parse or the term is not positive
  Amount loanAmount = 0;
  Amount rate = 0;
  Amount balance = 0;
  Amount installment = 0;
  Amount profitPerMonth = 0;
  std::int32_t monthsLeft = 0;
  Amount unitsOnHandAfter = 0;  // units on hand minus the loan amount, not rounded
};
IssuedLoan ComputeIssuedLoan(std::string_view amountText, std::string_view rateText,
                             std::string_view totalText, std::string_view installmentText,
                             std::int32_t term, Amount unitsOnHand);

// One installment payment against the latest loan's minimum due (installment), maximum due
// (balance), months left and due date, as the payment dialog shows them.
struct PaymentOutcome {
  bool accepted = false;  // false: refused, nothing is to change
  Amount payment = 0;
  bool settled = false;
  Amount balance = 0;
  Amount installment = 0;
  std::int32_t monthsLeft = 0;
  std::string dueDate;  // "ddMMyyyy"; unchanged when settled
  Amount unitsOnHandAfter = 0;
};
PaymentOutcome ComputePayment(std::string_view paymentText, std::string_view minimumDueText,
                              std::string_view maximumDueText, std::int32_t monthsLeft,
                              std::string_view dueDate, Amount unitsOnHand);

// Rounds to a whole number, an exact half going to the even neighbour.
Amount RoundHalfEven(Amount value);

}  // namespace credora
