#include "tasks/loan_math.h"

#include <cmath>

#include "convert/text.h"

namespace credora {
namespace {

// The amount and rate boxes are read with room for kTypedAmountChars characters; whatever
// lies beyond is not part of the loan.
std::string_view TypedText(std::string_view boxText) {
  return boxText.substr(0, kTypedAmountChars);
}

bool IsPositive(Amount value) {
  unsigned marks = ClassifyAmount(value);
  return (marks & kAmountValid) && !(marks & (kAmountZero | kAmountNegative));
}

bool IsFinite(Amount value) {
  unsigned marks = ClassifyAmount(value);
  return (marks & kAmountValid) && !(marks & kAmountInfinite);
}

bool AllDigits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A "yyyyMMdd" stamp: eight digits with a month from 1 to 12.
struct YearMonth {
  std::int32_t year = 0;
  std::int32_t month = 0;
};
bool ReadYearFirst(std::string_view stamp, YearMonth& out) {
  if (stamp.size() != 8 || !AllDigits(stamp)) return false;
  out.year = static_cast<std::int32_t>(ParseDigits(stamp.substr(0, 4)));
  out.month = static_cast<std::int32_t>(ParseDigits(stamp.substr(4, 2)));
  return out.month >= 1 && out.month <= 12;
}

}  // namespace

// The default rounding mode rounds to nearest with ties to even; nothing in the program
// changes it.
Amount RoundHalfEven(Amount value) {
  return std::nearbyint(value);
}

TotalOwed ComputeTotalOwed(std::string_view amountText, std::string_view rateText,
                           Amount minimumRate) {
  TotalOwed refused;
  amountText = TypedText(amountText);
  rateText = TypedText(rateText);
  Amount amount = 0;
  Amount rate = 0;
  if (amountText.empty() || rateText.empty()) return refused;
  if (!ParseAmount(amountText, amount) || !IsPositive(amount)) return refused;
  if (!ParseAmount(rateText, rate) || !IsPositive(rate)) return refused;
  // A minimum rate that is not a number (damaged branch record) compares as invalid; such a
  // rate cannot be met, so the loan is refused rather than let through unchecked.
  AmountOrder order = CompareAmounts(rate, minimumRate);
  if (order != AmountOrder::Equal && order != AmountOrder::Greater) return refused;

  Amount total = (rate / 100 + 1) * amount;
  // A total too large for the format would show as "+INFINITY" and could never be repaid.
  if (!IsFinite(total)) return refused;

  TotalOwed owed;
  owed.valid = true;
  owed.amountText = std::string(amountText);
  owed.rateText = std::string(rateText);
  owed.totalText = FormatAmount(total);
  owed.total = total;
  return owed;
}

std::string DueDateAfter(std::int32_t year, std::int32_t month) {
  if (month >= 12) {
    month = 1;
    ++year;
  } else {
    ++month;
  }
  return "28" + PadWithZeros(FormatSigned(month), 2) + PadWithZeros(FormatSigned(year), 4);
}

std::string NextDueDate(std::string_view dueDayFirst) {
  if (dueDayFirst.size() != 8 || !AllDigits(dueDayFirst)) return std::string(dueDayFirst);
  auto month = static_cast<std::int32_t>(ParseDigits(dueDayFirst.substr(2, 2)));
  auto year = static_cast<std::int32_t>(ParseDigits(dueDayFirst.substr(4, 4)));
  if (month < 1 || month > 12) return std::string(dueDayFirst);
  return DueDateAfter(year, month);
}

LoanTerm ComputeTerm(std::string_view todayYearFirst, std::string_view endYearFirst) {
  LoanTerm refused;
  YearMonth today;
  YearMonth end;
  if (!ReadYearFirst(todayYearFirst, today) || !ReadYearFirst(endYearFirst, end)) {
    return refused;
  }
  if (ParseDigits(endYearFirst) <= ParseDigits(todayYearFirst)) return refused;

  LoanTerm term;
  term.valid = true;
  term.months = (12 * end.year + end.month) - (12 * today.year + today.month);
  if (term.months == 0) term.months = 1;  // a later day of the same month
  term.endDate = std::string(endYearFirst);
  term.monthsText = FormatSigned(term.months);
  term.firstDueDate = DueDateAfter(today.year, today.month);
  return term;
}

Installment ComputeInstallment(bool amountsValid, bool termValid, bool accountEligible,
                               std::string_view amountText, std::string_view totalText,
                               std::int32_t term, Amount unitsOnHand) {
  Installment refused;
  if (!amountsValid || !termValid || !accountEligible || term <= 0) return refused;

  Amount amount = 0;
  if (!ParseAmount(TypedText(amountText), amount)) return refused;
  // A shortfall of less than half a unit rounds to zero and passes.
  unsigned left = ClassifyAmount(RoundHalfEven(unitsOnHand - amount));
  if (!(left & kAmountValid) || (left & kAmountNegative)) return refused;

  // The total as shown (two decimals), not the unrounded product, is spread over the term. A
  // total that shows as nothing owed would become a loan with a zero balance on a client marked
  // as owing: no payment could ever settle it, so no such loan is issued.
  Amount total = 0;
  if (!ParseAmount(totalText, total) || !IsPositive(total)) return refused;

  Installment installment;
  installment.ready = true;
  installment.value = RoundHalfEven(total / term);
  installment.text = FormatAmount(installment.value);
  return installment;
}

IssuedLoan ComputeIssuedLoan(std::string_view amountText, std::string_view rateText,
                             std::string_view totalText, std::string_view installmentText,
                             std::int32_t term, Amount unitsOnHand) {
  IssuedLoan loan;
  if (term <= 0) return loan;
  if (!ParseAmount(TypedText(amountText), loan.loanAmount) ||
      !ParseAmount(TypedText(rateText), loan.rate) || !ParseAmount(totalText, loan.balance) ||
      !ParseAmount(installmentText, loan.installment)) {
    return IssuedLoan{};
  }
  loan.valid = true;
  loan.monthsLeft = term;
  loan.profitPerMonth = (loan.balance - loan.loanAmount) / term;
  loan.unitsOnHandAfter = unitsOnHand - loan.loanAmount;
  return loan;
}

PaymentOutcome ComputePayment(std::string_view paymentText, std::string_view minimumDueText,
                              std::string_view maximumDueText, std::int32_t monthsLeft,
                              std::string_view dueDate, Amount unitsOnHand) {
  PaymentOutcome refused;
  Amount payment = 0;
  Amount minimumDue = 0;
  Amount maximumDue = 0;
  if (!ParseAmount(paymentText, payment) || !IsPositive(payment)) return refused;
  if (!ParseAmount(minimumDueText, minimumDue) || !ParseAmount(maximumDueText, maximumDue)) {
    return refused;
  }
  AmountOrder fromBelow = CompareAmounts(minimumDue, payment);
  AmountOrder fromAbove = CompareAmounts(maximumDue, payment);
  // The whole balance is always taken, even below the installment: a one-month loan whose
  // total has cents of a half or more gets an installment rounded above its balance, and no
  // payment at all would be accepted on it.
  const bool wholeBalance = fromAbove == AmountOrder::Equal;
  if (!wholeBalance && fromBelow != AmountOrder::Less && fromBelow != AmountOrder::Equal) {
    return refused;
  }
  if (fromAbove != AmountOrder::Greater && fromAbove != AmountOrder::Equal) return refused;

  PaymentOutcome outcome;
  outcome.accepted = true;
  outcome.payment = payment;
  outcome.unitsOnHandAfter = unitsOnHand + payment;

  // A loan stays at one month left until it is settled. A count below one (only a damaged or
  // inconsistent record has one) is taken as one too, so the installment never turns
  // negative or divides by zero.
  std::int32_t monthsAfter = monthsLeft > 1 ? monthsLeft - 1 : 1;
  Amount newBalance = RoundHalfEven(maximumDue - payment);
  if (newBalance == 0) {
    // Settled: exactly zero (never a negative zero) in every amount, due date kept.
    outcome.settled = true;
    outcome.balance = 0;
    outcome.installment = 0;
    outcome.monthsLeft = 0;
    outcome.dueDate = std::string(dueDate);
    return outcome;
  }
  outcome.balance = newBalance;
  outcome.monthsLeft = monthsAfter;
  outcome.installment = newBalance / monthsAfter;
  outcome.dueDate = NextDueDate(dueDate);
  return outcome;
}

}  // namespace credora
