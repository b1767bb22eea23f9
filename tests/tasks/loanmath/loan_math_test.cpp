#include "tasks/loan_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace credora {
namespace {

// A loan of 1000 at 30 % against a stock of 5000, issued on 6 Oct 2006 for a term ending
// on 15 Jan 2007 (minimum rate 25), then paid off in three installments.
TEST(LoanArithmetic, WorkedLoanComesOutExactlyInEveryField) {
  const TotalOwed owed = ComputeTotalOwed("1000", "30", 25);
  ASSERT_TRUE(owed.valid);
  EXPECT_EQ(owed.amountText, "1000");
  EXPECT_EQ(owed.rateText, "30");
  EXPECT_EQ(owed.totalText, " 1300.00");

  const LoanTerm term = ComputeTerm("20061006", "20070115");
  ASSERT_TRUE(term.valid);
  EXPECT_EQ(term.months, 3);
  EXPECT_EQ(term.monthsText, "3");
  EXPECT_EQ(term.endDate, "20070115");
  EXPECT_EQ(term.firstDueDate, "28112006");

  const Installment installment =
      ComputeInstallment(owed.valid, term.valid, true, "1000", owed.totalText, term.months, 5000);
  ASSERT_TRUE(installment.ready);
  EXPECT_EQ(installment.text, " 433.00");
  EXPECT_EQ(installment.value, 433.0L);

  const IssuedLoan issued =
      ComputeIssuedLoan("1000", "30", owed.totalText, installment.text, term.months, 5000);
  ASSERT_TRUE(issued.valid);
  EXPECT_EQ(issued.loanAmount, 1000.0L);
  EXPECT_EQ(issued.rate, 30.0L);
  EXPECT_EQ(issued.balance, 1300.0L);
  EXPECT_EQ(issued.installment, 433.0L);
  EXPECT_EQ(issued.profitPerMonth, 100.0L);
  EXPECT_EQ(issued.monthsLeft, 3);
  EXPECT_EQ(issued.unitsOnHandAfter, 4000.0L);

  // Each payment starts from what the previous one left, shown as the payment dialog shows
  // it: minimum due = FormatAmount(installment), maximum due = FormatAmount(balance).
  struct PaymentRow {
    const char* paid;
    const char* minimumDueShown;
    const char* maximumDueShown;
    bool settled;
    long double balance;
    long double installment;
    std::int32_t monthsLeft;
    const char* dueDate;
  };
  const PaymentRow rows[] = {
      {"433", " 433.00", " 1300.00", false, 867.0L, 433.5L, 2, "28122006"},
      {"433.50", " 433.50", " 867.00", false, 434.0L, 434.0L, 1, "28012007"},
      {"434", " 434.00", " 434.00", true, 0.0L, 0.0L, 0, "28012007"},
  };
  Amount balance = issued.balance;
  Amount minimumDue = issued.installment;
  std::int32_t monthsLeft = issued.monthsLeft;
  std::string dueDate = term.firstDueDate;
  Amount stock = issued.unitsOnHandAfter;
  for (const PaymentRow& row : rows) {
    SCOPED_TRACE(row.paid);
    ASSERT_EQ(FormatAmount(minimumDue), row.minimumDueShown);
    ASSERT_EQ(FormatAmount(balance), row.maximumDueShown);
    const PaymentOutcome paid = ComputePayment(row.paid, FormatAmount(minimumDue),
                                               FormatAmount(balance), monthsLeft, dueDate, stock);
    ASSERT_TRUE(paid.accepted);
    EXPECT_EQ(paid.settled, row.settled);
    EXPECT_EQ(paid.balance, row.balance);
    EXPECT_EQ(paid.installment, row.installment);
    EXPECT_EQ(paid.monthsLeft, row.monthsLeft);
    EXPECT_EQ(paid.dueDate, row.dueDate);
    balance = paid.balance;
    minimumDue = paid.installment;
    monthsLeft = paid.monthsLeft;
    dueDate = paid.dueDate;
    stock = paid.unitsOnHandAfter;
  }
  EXPECT_EQ(stock, 5300.5L);
  EXPECT_FALSE(std::signbit(balance));  // settled means exactly zero, not a negative zero
}

TEST(LoanArithmetic, TotalOwedAcceptsOnlyPositiveAmountsAtOrAboveTheMinimumRate) {
  struct Case {
    const char* amount;
    const char* rate;
    long double minimumRate;
    const char* total;  // nullptr: refused, all three fields "0.00"
  };
  const Case cases[] = {
      {"1000", "25", 25, " 1250.00"},  // equal to the minimum
      {"1000", "24.99", 25, nullptr},  // 0.01 below it
      {"1000", "25.01", 25, " 1250.10"},
      {"  500", "30", 25, " 650.00"},  // leading blanks are accepted and shown as typed
      {"abc", "30", 25, nullptr},
      {"10O0", "30", 25, nullptr},  // a letter O among the digits
      {"1,000", "30", 25, nullptr},
      {"0", "30", 25, nullptr},
      {"0.00", "30", 25, nullptr},
      {"-1000", "30", 25, nullptr},
      {"1000", "0", 0, nullptr},  // a zero rate is refused even when the minimum is zero
      {"1000", "-30", -50, nullptr},
      {"1000", "thirty", 25, nullptr},
      {"", "30", 25, nullptr},
      {"1000", "", 25, nullptr},
      {"1000 ", "30", 25, nullptr},       // trailing blank
      {"1e4931", "1e4931", 25, nullptr},  // a total beyond the format is refused, not shown
      {"1000", "30", std::numeric_limits<long double>::quiet_NaN(), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.amount) + " @ " + c.rate);
    const TotalOwed owed = ComputeTotalOwed(c.amount, c.rate, c.minimumRate);
    if (c.total == nullptr) {
      EXPECT_FALSE(owed.valid);
      EXPECT_EQ(owed.amountText, "0.00");
      EXPECT_EQ(owed.rateText, "0.00");
      EXPECT_EQ(owed.totalText, "0.00");
    } else {
      EXPECT_TRUE(owed.valid);
      EXPECT_EQ(owed.amountText, c.amount);
      EXPECT_EQ(owed.rateText, c.rate);
      EXPECT_EQ(owed.totalText, c.total);
    }
  }
}

TEST(LoanArithmetic, TotalOwedReadsTheBoxesAsTheDialogDoes) {
  // Only the first fifteen characters of a box are read; the shown text is what was read.
  const TotalOwed owed = ComputeTotalOwed("100.00000000000009", "30", 25);
  ASSERT_TRUE(owed.valid);
  EXPECT_EQ(owed.amountText, "100.00000000000");
  EXPECT_EQ(owed.totalText, " 130.00");
}

TEST(LoanArithmetic, TermCountsCalendarMonthsAndDueDateIsThe28thOfNextMonth) {
  struct Case {
    const char* today;
    const char* end;
    std::int32_t months;  // 0: invalid, both fields emptied
    const char* firstDue;
  };
  const Case cases[] = {
      {"20061006", "20070115", 3, "28112006"},
      {"20061006", "20061020", 1, "28112006"},  // same month, later day: one month
      {"20061006", "20061101", 1, "28112006"},  // days play no part
      {"20061031", "20061101", 1, "28112006"},
      {"20061006", "20081006", 24, "28112006"},
      {"20061210", "20070110", 1, "28012007"},  // December passes to January next year
      {"20061210", "20061211", 1, "28012007"},
      {"20061130", "20061201", 1, "28122006"},
      {"20061006", "20061006", 0, nullptr},  // equal to today
      {"20061006", "20061005", 0, nullptr},
      {"20061006", "20051231", 0, nullptr},
      {"20061006", "2007011", 0, nullptr},  // not a date stamp
      {"20061006", "20071315", 0, nullptr},
      {"2006-10-6", "20070115", 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.today) + " -> " + c.end);
    const LoanTerm term = ComputeTerm(c.today, c.end);
    if (c.months == 0) {
      EXPECT_FALSE(term.valid);
      EXPECT_EQ(term.endDate, "");
      EXPECT_EQ(term.monthsText, "");
    } else {
      EXPECT_TRUE(term.valid);
      EXPECT_EQ(term.months, c.months);
      EXPECT_EQ(term.monthsText, std::to_string(c.months));
      EXPECT_EQ(term.endDate, c.end);
      EXPECT_EQ(term.firstDueDate, c.firstDue);
    }
  }
}

TEST(LoanArithmetic, NextDueDateMovesOneMonthOnThe28th) {
  const struct {
    const char* stored;
    const char* next;
  } cases[] = {
      {"28112006", "28122006"},
      {"28122006", "28012007"},
      {"28012007", "28022007"},
      {"28091999", "28101999"},
      // A damaged stored date is kept as it is rather than replaced by an invented one.
      {"2812200", "2812200"},
      {"28132006", "28132006"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NextDueDate(c.stored), c.next) << c.stored;
  }
}

TEST(LoanArithmetic, InstallmentNeedsAllMarksAndStockRoundedNotNegative) {
  struct Case {
    bool amountsValid, termValid, eligible;
    long double stock;
    const char* amount;
    const char* totalShown;
    std::int32_t term;
    const char* installment;  // nullptr: refused, field emptied
  };
  const Case cases[] = {
      {true, true, true, 5000, "1000", " 1300.00", 3, " 433.00"},
      {true, true, true, 999.60L, "1000", " 1300.00", 3, " 433.00"},  // shortfall rounds to 0
      {true, true, true, 999.50L, "1000", " 1300.00", 3, " 433.00"},  // -0.5 to even: 0
      {true, true, true, 999.40L, "1000", " 1300.00", 3, nullptr},    // rounds to -1
      {true, true, true, 1000, "1000", " 1300.00", 3, " 433.00"},
      {false, true, true, 5000, "1000", " 1300.00", 3, nullptr},
      {true, false, true, 5000, "1000", " 1300.00", 3, nullptr},
      {true, true, false, 5000, "1000", " 1300.00", 3, nullptr},  // active loan or no client
      // The shown total, parsed back, is divided and rounded half to even.
      {true, true, true, 5000, "1000", " 1301.00", 2, " 650.00"},
      {true, true, true, 5000, "1000", " 1303.00", 2, " 652.00"},
      {true, true, true, 5000, "1000", " 1300.00", 1, " 1300.00"},
      {true, true, true, 5000, "1000", " 1333.33", 4, " 333.00"},
      {true, true, true, 5000, "1000", "0.00", 0, nullptr},
      // A total that shows as nothing owed could never be paid off.
      {true, true, true, 5000, "0.001", " 0.00", 3, nullptr},
      {true, true, true, 5000, "0.001", " 0", 3, nullptr},
      {true, true, true, 5000, "0.004", " 0.01", 3, " 0"},
      {true, true, true, std::numeric_limits<long double>::quiet_NaN(), "1000", " 1300.00", 3,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.amount) + " of " + std::to_string(static_cast<double>(c.stock)) +
                 ", total" + c.totalShown + " / " + std::to_string(c.term));
    const Installment installment = ComputeInstallment(c.amountsValid, c.termValid, c.eligible,
                                                       c.amount, c.totalShown, c.term, c.stock);
    if (c.installment == nullptr) {
      EXPECT_FALSE(installment.ready);
      EXPECT_EQ(installment.text, "");
    } else {
      EXPECT_TRUE(installment.ready);
      EXPECT_EQ(installment.text, c.installment);
    }
  }
}

TEST(LoanArithmetic, IssueLowersStockByTheExactAmount) {
  const IssuedLoan issued = ComputeIssuedLoan("1000", "25", " 1250.00", " 417.00", 3, 999.60L);
  ASSERT_TRUE(issued.valid);
  EXPECT_EQ(FormatAmount(issued.unitsOnHandAfter), "-0.40");  // not rounded
  EXPECT_EQ(FormatAmount(issued.profitPerMonth), " 83.33");   // 250 / 3, kept unrounded
  EXPECT_EQ(issued.profitPerMonth * 3, 250.0L);

  EXPECT_FALSE(ComputeIssuedLoan("1000", "25", " 1250.00", "", 3, 5000).valid);
  EXPECT_FALSE(ComputeIssuedLoan("1000", "25", " 1250.00", " 417.00", 0, 5000).valid);
}

TEST(LoanArithmetic, PaymentMustLieBetweenMinimumAndMaximumDue) {
  struct Case {
    const char* payment;
    const char* minimumDue;
    const char* maximumDue;
    std::int32_t monthsLeft;
    const char* due;
    bool accepted;
    bool settled;
    long double balance;
    long double installment;
    std::int32_t monthsAfter;
    const char* dueAfter;
  };
  const Case cases[] = {
      {"433", " 433.00", " 1300.00", 3, "28112006", true, false, 867, 433.5L, 2, "28122006"},
      {"1300", " 433.00", " 1300.00", 3, "28112006", true, true, 0, 0, 0, "28112006"},
      {"432.99", " 433.00", " 1300.00", 3, "28112006", false, false, 0, 0, 0, ""},
      {"1300.01", " 433.00", " 1300.00", 3, "28112006", false, false, 0, 0, 0, ""},
      {"0", " 433.00", " 1300.00", 3, "28112006", false, false, 0, 0, 0, ""},
      {"-433", "-500.00", " 1300.00", 3, "28112006", false, false, 0, 0, 0, ""},
      {"abc", " 433.00", " 1300.00", 3, "28112006", false, false, 0, 0, 0, ""},
      {"", " 433.00", " 1300.00", 3, "28112006", false, false, 0, 0, 0, ""},
      {"433", "", " 1300.00", 3, "28112006", false, false, 0, 0, 0,
       ""},  // a bound that is not an amount
      {"433", " 433.00", "< Auto >", 3, "28112006", false, false, 0, 0, 0, ""},
      {"433 ", " 433.00", " 1300.00", 3, "28112006", false, false, 0, 0, 0, ""},
      // Less than half a unit left owing settles; an exact half goes to the even zero.
      {"1000", " 100.00", " 1000.40", 2, "28112006", true, true, 0, 0, 0, "28112006"},
      {"1000", " 100.00", " 1000.50", 2, "28112006", true, true, 0, 0, 0, "28112006"},
      {"1000", " 100.00", " 1001.50", 2, "28112006", true, false, 2, 2, 1, "28122006"},
      {"1000", " 100.00", " 1000.60", 2, "28122006", true, false, 1, 1, 1, "28012007"},
      // At one month left the loan stays at one month until it is settled.
      {"200", " 100.00", " 500.00", 1, "28052007", true, false, 300, 300, 1, "28062007"},
      // A count of zero (only an inconsistent record has one) is still one month.
      {"200", " 100.00", " 500.00", 0, "28052007", true, false, 300, 300, 1, "28062007"},
      // A one-month loan of 694.30 at 30 % owes 902.59, and its installment is rounded up to
      // 903: the whole balance settles it; less, or the installment itself, is refused.
      {"902.59", " 903.00", " 902.59", 1, "28112006", true, true, 0, 0, 0, "28112006"},
      {"902.58", " 903.00", " 902.59", 1, "28112006", false, false, 0, 0, 0, ""},
      {"903", " 903.00", " 902.59", 1, "28112006", false, false, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.payment) + " in [" + c.minimumDue + ", " + c.maximumDue + "]");
    const PaymentOutcome paid =
        ComputePayment(c.payment, c.minimumDue, c.maximumDue, c.monthsLeft, c.due, 4000);
    EXPECT_EQ(paid.accepted, c.accepted);
    if (!c.accepted) continue;
    Amount payment = 0;
    ASSERT_TRUE(ParseAmount(c.payment, payment));
    EXPECT_EQ(paid.payment, payment);
    EXPECT_EQ(paid.unitsOnHandAfter, 4000 + payment);  // raised by the payment, not rounded
    EXPECT_EQ(paid.settled, c.settled);
    EXPECT_EQ(paid.balance, c.balance);
    EXPECT_EQ(paid.installment, c.installment);
    EXPECT_EQ(paid.monthsLeft, c.monthsAfter);
    EXPECT_EQ(paid.dueDate, c.dueAfter);
  }
}

TEST(LoanArithmetic, RoundingToWholeNumbersTakesHalvesToEven) {
  const struct {
    long double value, rounded;
  } cases[] = {
      {433.5L, 434}, {434.5L, 434}, {0.5L, 0},       {1.5L, 2},    {2.5L, 2},          {-0.4L, 0},
      {-0.6L, -1},   {-1.5L, -2},   {433.333L, 433}, {2.4999L, 2}, {1300.0L / 3, 433},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << static_cast<double>(c.value);
  }
}

}  // namespace
}  // namespace credora
