#include "documents/account_report.h"

#include <string>

#include "convert/amount.h"
#include "convert/text.h"
#include "documents/conventions.h"
#include "documents/document_sink.h"
#include "store/records.h"

namespace credora {
namespace {

// One client field per line; each label is eleven characters, blank-padded.
void WriteClientFields(const AccountRecord& a) {
  struct Line {
    std::string_view label;
    std::string_view value;
  };
  const Line lines[] = {
      {"Surname    ", FieldText(a.surname)},   {"Name       ", FieldText(a.clientName)},
      {"ID Numb    ", FieldText(a.idNumber)},  {"Address1   ", FieldText(a.address1)},
      {"Address2   ", FieldText(a.address2)},  {"Address3   ", FieldText(a.address3)},
      {"Suburb     ", FieldText(a.suburb)},    {"City       ", FieldText(a.city)},
      {"Tel  num   ", FieldText(a.telephone)}, {"Cell num   ", FieldText(a.cellNumber)},
      {"Bank       ", FieldText(a.bank)},      {"Card no    ", FieldText(a.cardNumber)},
      {"Kin1       ", FieldText(a.kin1)},      {"Kin1 Tel   ", FieldText(a.kin1Telephone)},
      {"Kin2       ", FieldText(a.kin2)},      {"Kin2 Tel   ", FieldText(a.kin2Telephone)},
  };
  for (const Line& line : lines) {
    AppendText(line.label);
    AppendText("\t");
    AppendText(line.value);
    AppendText("\r\n");
  }
}

// The loan's own figures in a first column, its state in a second column three tabs in,
// closed by a rule whose following line end opens the next block.
void WriteLoanBlock(const LoanRecord& loan) {
  struct Line {
    std::string_view label;
    std::string value;
  };
  const Line first[] = {
      {"Invoice #  ", std::string(FieldText(loan.invoiceNumber))},
      {"Date Start ", std::string(FieldText(loan.startDate))},
      {"Date End   ", std::string(FieldText(loan.endDate))},
      {"L.Receipt #", std::string(FieldText(loan.lastReceipt))},
      {"Loan Amnt  ", FormatAmount(LoadAmount(loan.loanAmount))},
      {"Loan Rate  ", FormatAmount(LoadAmount(loan.rate))},
  };
  const Line second[] = {
      {"Balance    ", FormatAmount(LoadAmount(loan.balance))},
      {"Installment", FormatAmount(LoadAmount(loan.installment))},
      {"Mnths Left", FormatLong(MonthsLeft(loan))},
      {"Due Date", std::string(FieldText(loan.dueDate))},
  };
  AppendText("\r\n");
  for (const Line& line : first) {
    AppendText(line.label);
    AppendText("\t");
    AppendText(line.value);
    AppendText("\r\n");
  }
  for (const Line& line : second) {
    AppendText("\t\t\t");
    AppendText(line.label);
    AppendText("\t\t");
    AppendText(line.value);
    AppendText("\r\n");
  }
  SeparatorRule(kRuleTabsAccountReport);
}

}  // namespace

void BuildAccountReport(const BranchRecord& branch, const AccountRecord& account,
                        std::string_view date, std::string_view time, const LoanSource& loans) {
  ResetTabStops();
  // A copy: the records handed over may live in a buffer that each read overwrites.
  const std::string accountNumber(FieldText(account.accountNumber));

  const std::string title = NumberedTitle("Account Detail Report", accountNumber);
  DocumentHead(title, FieldText(branch.companyName), date, time);
  AppendText("\r\n");
  SeparatorRule(kRuleTabsAccountReport);
  AppendText("\r\n");
  WriteClientFields(account);
  SeparatorRule(kRuleTabsAccountReport);
  AppendText("\r\n");

  if (!loans) return;
  loans([&](const LoanRecord& loan) {
    // Whole texts compared: "1200001" is not a loan of "120000"; an empty number matches none.
    if (TextEquals(FieldText(loan.accountNumber), accountNumber) != 0) WriteLoanBlock(loan);
    return true;
  });
}

}  // namespace credora
