// The checks of one record that need no other record: texts ending inside their fields, number
// texts, dates, amounts that are numbers, line ends, and a loan's values among themselves.
#include <cstddef>
#include <cstring>

#include "convert/text.h"
#include "store/integrity_parts.h"

namespace credora::integrity {
namespace {

enum class Content {
  kText,     // any text that ends inside its field
  kDigits,   // digit text of minDigits to maxDigits digits
  kDate,     // "yyyyMMdd"
  kDueDate,  // "ddMMyyyy" on the 28th
};

struct TextField {
  std::size_t offset;
  std::size_t width;
  const char* label;
  Content content = Content::kText;
  std::size_t minDigits = 0;
  std::size_t maxDigits = 0;
};

struct AmountField {
  std::size_t offset;
  const char* label;
};

#define CREDORA_FIELD(Record, member) offsetof(Record, member), sizeof(Record::member)

const TextField kBranchTexts[] = {
    {CREDORA_FIELD(BranchRecord, companyName), "company name"},
    {CREDORA_FIELD(BranchRecord, address1), "address line 1"},
    {CREDORA_FIELD(BranchRecord, address2), "address line 2"},
    {CREDORA_FIELD(BranchRecord, address3), "address line 3"},
    {CREDORA_FIELD(BranchRecord, telephone), "telephone number"},
    {CREDORA_FIELD(BranchRecord, facsimile), "facsimile number"},
    {CREDORA_FIELD(BranchRecord, companyNumber), "company number"},
    {CREDORA_FIELD(BranchRecord, vatNumber), "VAT number"},
    {CREDORA_FIELD(BranchRecord, shiftConsultant), "shift consultant"},
    {CREDORA_FIELD(BranchRecord, accountCounter), "account counter", Content::kDigits, 1, 9},
    {CREDORA_FIELD(BranchRecord, invoiceCounter), "invoice counter", Content::kDigits, 1, 9},
    {CREDORA_FIELD(BranchRecord, receiptCounter), "receipt counter", Content::kDigits, 1, 9},
    {CREDORA_FIELD(BranchRecord, branchNumber), "branch number", Content::kDigits, 1, 3},
};

const TextField kClientTexts[] = {
    {CREDORA_FIELD(AccountRecord, accountNumber), "account number", Content::kDigits, 1, 9},
    {CREDORA_FIELD(AccountRecord, idNumber), "ID number"},
    {CREDORA_FIELD(AccountRecord, surname), "surname"},
    {CREDORA_FIELD(AccountRecord, clientName), "client name"},
    {CREDORA_FIELD(AccountRecord, address1), "address line 1"},
    {CREDORA_FIELD(AccountRecord, address2), "address line 2"},
    {CREDORA_FIELD(AccountRecord, address3), "address line 3"},
    {CREDORA_FIELD(AccountRecord, suburb), "suburb"},
    {CREDORA_FIELD(AccountRecord, city), "city"},
    {CREDORA_FIELD(AccountRecord, telephone), "telephone number"},
    {CREDORA_FIELD(AccountRecord, cellNumber), "cell number"},
    {CREDORA_FIELD(AccountRecord, bank), "bank"},
    {CREDORA_FIELD(AccountRecord, cardNumber), "bank card or account number"},
    {CREDORA_FIELD(AccountRecord, kin1), "next of kin 1"},
    {CREDORA_FIELD(AccountRecord, kin1Telephone), "telephone of next of kin 1"},
    {CREDORA_FIELD(AccountRecord, kin2), "next of kin 2"},
    {CREDORA_FIELD(AccountRecord, kin2Telephone), "telephone of next of kin 2"},
};

const TextField kLoanTexts[] = {
    {CREDORA_FIELD(LoanRecord, accountNumber), "account number", Content::kDigits, 1, 9},
    {CREDORA_FIELD(LoanRecord, invoiceNumber), "invoice number", Content::kDigits, 1, 9},
    {CREDORA_FIELD(LoanRecord, startDate), "start date", Content::kDate},
    {CREDORA_FIELD(LoanRecord, endDate), "end date", Content::kDate},
    {CREDORA_FIELD(LoanRecord, dueDate), "due date", Content::kDueDate},
    {CREDORA_FIELD(LoanRecord, lastReceipt), "last receipt number", Content::kDigits, 0, 9},
};

#undef CREDORA_FIELD

const AmountField kBranchAmounts[] = {{offsetof(BranchRecord, fixedLoanRate), "fixed loan rate"}};
const AmountField kStockAmounts[] = {{offsetof(StockRecord, unitsOnHand), "units on hand"},
                                     {offsetof(StockRecord, openingStock), "opening stock"}};
const AmountField kLoanAmounts[] = {{offsetof(LoanRecord, loanAmount), "loan amount"},
                                    {offsetof(LoanRecord, rate), "rate"},
                                    {offsetof(LoanRecord, balance), "balance"},
                                    {offsetof(LoanRecord, installment), "installment"},
                                    {offsetof(LoanRecord, profitPerMonth), "profit per month"}};

int DaysIn(int month, int year) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

bool IsDueDate(std::string_view text) {
  return IsDate(text, false) && text.substr(0, 2) == "28";
}

std::string DigitRule(const TextField& field) {
  if (field.minDigits == 0) {
    return "neither empty nor a number of at most " + std::to_string(field.maxDigits) + " digits";
  }
  return "not a number of " + std::to_string(field.minDigits) + " to " +
         std::to_string(field.maxDigits) + " digits";
}

// Checks one text field of a record that holds `bytes` bytes; fields past them are not there.
void CheckText(const unsigned char* record, std::size_t bytes, const TextField& field,
               const std::string& where, FindingList& findings) {
  if (!Snapshot::holds(bytes, field.offset, field.width)) return;
  const char* start = reinterpret_cast<const char*>(record + field.offset);
  const std::size_t length = ::strnlen(start, field.width);
  if (length == field.width) {
    findings.add(IntegrityKind::kTextUnterminated,
                 where + ": the " + field.label + " runs to the end of its " +
                     std::to_string(field.width) + "-byte field without a zero byte to end it (" +
                     Shown(std::string_view(start, length)) + ").");
    return;
  }
  const std::string_view text(start, length);
  switch (field.content) {
    case Content::kText:
      return;
    case Content::kDigits:
      if (!IsDigitText(text, field.minDigits, field.maxDigits)) {
        findings.add(IntegrityKind::kNotDigits, where + ": the " + field.label + " holds " +
                                                    Shown(text) + ", which is " + DigitRule(field) +
                                                    ".");
      }
      return;
    case Content::kDate:
    case Content::kDueDate:
      if (field.content == Content::kDate ? !IsDate(text, true) : !IsDueDate(text)) {
        findings.add(IntegrityKind::kBadDate,
                     where + ": the " + field.label + " " + Shown(text) + " is not a date " +
                         (field.content == Content::kDate ? "written yyyyMMdd."
                                                          : "on the 28th written ddMMyyyy."));
      }
      return;
  }
}

template <std::size_t N>
void CheckTexts(const void* record, std::size_t bytes, const TextField (&fields)[N],
                const std::string& where, FindingList& findings) {
  for (const TextField& field : fields) {
    CheckText(static_cast<const unsigned char*>(record), bytes, field, where, findings);
  }
}

template <std::size_t N>
void CheckAmounts(const void* record, std::size_t bytes, const AmountField (&fields)[N],
                  const std::string& where, FindingList& findings) {
  for (const AmountField& field : fields) {
    if (!Snapshot::holds(bytes, field.offset, sizeof(AmountBytes))) continue;
    AmountBytes amount;
    std::memcpy(&amount, static_cast<const unsigned char*>(record) + field.offset, sizeof amount);
    const AmountShape shape = ShapeOf(amount);
    if (shape == AmountShape::kNumber) continue;
    const char* what = shape == AmountShape::kNotANumber ? "not a number"
                       : shape == AmountShape::kInfinite ? "infinite"
                                                         : "a bit pattern that is no valid number";
    findings.add(IntegrityKind::kAmountInvalid,
                 where + ": the value of the " + field.label + " is " + what + ".");
  }
}

template <std::size_t N>
void CheckLineEnd(const char (&lineEnd)[N], IntegrityKind kind, const std::string& where,
                  FindingList& findings) {
  if (lineEnd[0] == '\r' && lineEnd[1] == '\n') return;
  findings.add(kind, where + " does not end in CR LF: its last two bytes are " +
                         Shown(std::string_view(lineEnd, N)) + ".");
}

bool Valid(const AmountBytes& amount) {
  return ShapeOf(amount) == AmountShape::kNumber;
}

// A loan's values among themselves, where they are numbers.
void CheckLoanValues(const LoanRecord& loan, const std::string& where, FindingList& findings) {
  const std::int32_t months = MonthsLeft(loan);
  std::vector<std::string> wrong;
  if (Valid(loan.loanAmount) && !(LoadAmount(loan.loanAmount) > 0)) {
    wrong.push_back("it lends " + AmountText(loan.loanAmount) + ", which is not above zero");
  }
  const bool balanceKnown = Valid(loan.balance);
  const Amount balance = balanceKnown ? LoadAmount(loan.balance) : 0;
  if (balanceKnown && balance < 0) {
    wrong.push_back("its balance is negative (" + AmountText(loan.balance) + ")");
  }
  if (Valid(loan.installment) && LoadAmount(loan.installment) < 0) {
    wrong.push_back("its installment is negative (" + AmountText(loan.installment) + ")");
  }
  if (months < 0) wrong.push_back("its months left are negative (" + std::to_string(months) + ")");
  if (balanceKnown && balance > 0 && months == 0) {
    wrong.push_back("it still owes " + AmountText(loan.balance) +
                    " with no month left, so no installment can be worked out");
  }
  if (!wrong.empty()) {
    std::string text = where + ": ";
    for (std::size_t i = 0; i < wrong.size(); ++i) text += (i > 0 ? "; " : "") + wrong[i];
    findings.add(IntegrityKind::kLoanValues, text + ".");
  }

  if (!balanceKnown || balance != 0) return;
  const bool installmentLeft = !Valid(loan.installment) || LoadAmount(loan.installment) != 0;
  if (!installmentLeft && months == 0) return;
  findings.add(IntegrityKind::kSettledNotCleared,
               where + " is settled (balance 0) but still shows an installment of " +
                   AmountText(loan.installment) + " and " + std::to_string(months) +
                   (months == 1 ? " month" : " months") +
                   " left; a settled loan has both at zero.");
}

}  // namespace

bool IsDigitText(std::string_view text, std::size_t minDigits, std::size_t maxDigits) {
  if (text.size() < minDigits || text.size() > maxDigits) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::optional<std::uint64_t> PairCode(std::string_view first, std::string_view second) {
  // 10^length + value: below 2^31 for at most 9 digits, and "7" and "07" differ.
  const auto code = [](std::string_view digits) -> std::uint64_t {
    std::uint64_t power = 1;
    for (std::size_t i = 0; i < digits.size(); ++i) power *= 10;
    return power + ParseDigits(digits);
  };
  if (!IsDigitText(first, 1, 9) || !IsDigitText(second, 1, 9)) return std::nullopt;
  return code(first) << 32 | code(second);
}

bool IsDate(std::string_view text, bool yearFirst) {
  if (!IsDigitText(text, 8, 8)) return false;
  const auto number = [&](std::size_t at, std::size_t width) {
    return static_cast<int>(ParseDigits(text.substr(at, width)));
  };
  const int year = yearFirst ? number(0, 4) : number(4, 4);
  const int month = yearFirst ? number(4, 2) : number(2, 2);
  const int day = yearFirst ? number(6, 2) : number(0, 2);
  return month >= 1 && month <= 12 && day >= 1 && day <= DaysIn(month, year);
}

AmountShape ShapeOf(const AmountBytes& amount) {
  const unsigned exponent =
      static_cast<unsigned>(amount.bytes[8]) | (static_cast<unsigned>(amount.bytes[9] & 0x7F) << 8);
  const bool integerBit = (amount.bytes[7] & 0x80) != 0;
  bool fractionZero = (amount.bytes[7] & 0x7F) == 0;
  for (int i = 0; i < 7 && fractionZero; ++i) fractionZero = amount.bytes[i] == 0;
  if (exponent == 0x7FFF) {
    if (!integerBit) return AmountShape::kNotValid;  // the x87 refuses it as an operand
    return fractionZero ? AmountShape::kInfinite : AmountShape::kNotANumber;
  }
  // A value with an exponent but no integer bit is refused as an operand too; a zero exponent
  // holds zero and the values below the normal range, which load and compute.
  if (exponent != 0 && !integerBit) return AmountShape::kNotValid;
  return AmountShape::kNumber;
}

void CheckBranchFields(const BranchRecord& branch, std::size_t bytes, FindingList& findings) {
  const std::string where = "BRANCH.dat";
  CheckTexts(&branch, bytes, kBranchTexts, where, findings);
  CheckAmounts(&branch, bytes, kBranchAmounts, where, findings);
  if (Snapshot::holds(bytes, offsetof(BranchRecord, shiftInProgress), 1) &&
      branch.shiftInProgress > 1) {
    findings.add(IntegrityKind::kFlagByte, where + ": the shift-in-progress mark holds " +
                                               std::to_string(branch.shiftInProgress) +
                                               " instead of 0 or 1.");
  }
}

void CheckStockFields(const StockRecord& stock, std::size_t bytes, FindingList& findings) {
  CheckAmounts(&stock, bytes, kStockAmounts, "STOCKF.dat", findings);
}

ClientFacts CheckClientFields(const AccountRecord& client, std::size_t slot,
                              FindingList& findings) {
  ClientFacts facts{slot, std::string(FieldText(client.accountNumber)), false, client.activeLoan};
  facts.accountValid = IsDigitText(facts.account, 1, 9);
  const std::string where = ClientPlace(slot, facts.account);
  CheckTexts(&client, sizeof client, kClientTexts, where, findings);
  CheckLineEnd(client.lineEnd, IntegrityKind::kAccountLineEnd, where, findings);
  if (client.activeLoan > 1) {
    findings.add(IntegrityKind::kFlagByte, where + ": the active-loan mark holds " +
                                               std::to_string(client.activeLoan) +
                                               " instead of 0 or 1.");
  }
  return facts;
}

LoanFacts CheckLoanFields(const LoanRecord& loan, std::size_t record, FindingList& findings) {
  LoanFacts facts{};
  facts.record = record;
  facts.account = FieldText(loan.accountNumber);
  facts.invoice = FieldText(loan.invoiceNumber);
  facts.lastReceipt = FieldText(loan.lastReceipt);
  facts.accountValid = IsDigitText(facts.account, 1, 9);
  facts.invoiceValid = IsDigitText(facts.invoice, 1, 9);
  facts.receiptValid = IsDigitText(facts.lastReceipt, 1, 9);
  facts.invoiceNumber = facts.invoiceValid ? ParseDigits(facts.invoice) : 0;
  facts.receiptNumber = facts.receiptValid ? ParseDigits(facts.lastReceipt) : 0;
  facts.balance = loan.balance;
  facts.settled = Valid(loan.balance) && LoadAmount(loan.balance) == 0;

  const std::string where = LoanPlace(record, facts.invoice, facts.account);
  CheckTexts(&loan, sizeof loan, kLoanTexts, where, findings);
  CheckAmounts(&loan, sizeof loan, kLoanAmounts, where, findings);
  CheckLineEnd(loan.lineEnd, IntegrityKind::kLoanLineEnd, where, findings);
  CheckLoanValues(loan, where, findings);
  return facts;
}

}  // namespace credora::integrity
