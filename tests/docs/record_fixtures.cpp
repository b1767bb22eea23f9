/*
 * Builds the sample branch, client and loan records that the document tests print, and a loan
 * source that replays a list of loans. Each record is zeroed before its fields are set, so unset
 * text fields read as empty and unset numbers as zero. MakeLoan packs the months count byte by
 * byte and writes the amounts through StoreAmount. LoansFrom copies each loan into one reused
 * buffer before visiting it, so a visitor must not keep a reference past its call.
 */
#include "record_fixtures.h"

#include <cstring>

#include "convert/text.h"

namespace credora::docs_test {

BranchRecord WorkedBranch() {
  BranchRecord b;
  // Zeroing first leaves every field not set below empty, and puts zero bytes after any text
  // shorter than its field.
  std::memset(&b, 0, sizeof b);
  SetFieldText(b.companyName, "Credora Small Loans");
  SetFieldText(b.address1, "12 Main Road");
  SetFieldText(b.address2, "Parktown");
  SetFieldText(b.address3, "Johannesburg 2193");
  SetFieldText(b.telephone, "011 456 1234");
  SetFieldText(b.facsimile, "011 456 1235");
  SetFieldText(b.companyNumber, "2006/012345/07");
  SetFieldText(b.vatNumber, "4123456789");
  SetFieldText(b.shiftConsultant, "Thandi");
  b.shiftInProgress = 1;
  SetFieldText(b.accountCounter, "1200002");
  SetFieldText(b.invoiceCounter, "101");
  SetFieldText(b.receiptCounter, "201");
  SetFieldText(b.branchNumber, "12");
  return b;
}

AccountRecord WorkedClient() {
  AccountRecord a;
  std::memset(&a, 0, sizeof a);
  SetFieldText(a.accountNumber, "1200001");
  SetFieldText(a.idNumber, "8001015009087");
  SetFieldText(a.surname, "Mokoena");
  SetFieldText(a.clientName, "Lerato");
  SetFieldText(a.address1, "4 Oak Street");
  SetFieldText(a.address2, "Orlando East");
  SetFieldText(a.address3, "Box 17");
  SetFieldText(a.suburb, "Soweto");
  SetFieldText(a.city, "Johannesburg");
  SetFieldText(a.telephone, "0119876543");
  SetFieldText(a.cellNumber, "0821234567");
  SetFieldText(a.bank, "First Bank");
  SetFieldText(a.cardNumber, "6011000990139424");
  SetFieldText(a.kin1, "Sipho Mokoena");
  SetFieldText(a.kin1Telephone, "0112223333");
  SetFieldText(a.kin2, "Naledi Dube");
  SetFieldText(a.kin2Telephone, "0114445555");
  a.activeLoan = 1;
  return a;
}

LoanRecord MakeLoan(const LoanValues& v) {
  LoanRecord loan;
  std::memset(&loan, 0, sizeof loan);
  SetFieldText(loan.accountNumber, v.account);
  SetFieldText(loan.invoiceNumber, v.invoice);
  SetFieldText(loan.startDate, v.startDate);
  SetFieldText(loan.endDate, v.endDate);
  SetFieldText(loan.dueDate, v.dueDate);
  SetFieldText(loan.lastReceipt, v.lastReceipt);
  const auto months = static_cast<std::uint32_t>(v.monthsLeft);
  // Stores the count lowest byte first: 3 gives bytes 03 00 00 00, and -1 taken as unsigned gives
  // FF FF FF FF.
  for (int i = 0; i < 4; ++i) loan.monthsLeft[i] = static_cast<std::uint8_t>(months >> (8 * i));
  StoreAmount(loan.loanAmount, v.loanAmount);
  StoreAmount(loan.rate, v.rate);
  StoreAmount(loan.balance, v.balance);
  StoreAmount(loan.installment, v.installment);
  StoreAmount(loan.profitPerMonth, v.profitPerMonth);
  // The two line-end bytes get a carriage return and a line feed; they are the only bytes set here
  // without SetFieldText or StoreAmount.
  loan.lineEnd[0] = '\r';
  loan.lineEnd[1] = '\n';
  return loan;
}

LoanRecord WorkedLoan() {
  // A loan of 1000 at rate 30 gives a balance of 1300, three installments of 433 (1300 / 3 cut to
  // whole units) and a profit of 100 a month (300 / 3). There is no receipt yet, so lastReceipt is
  // empty.
  return MakeLoan(
      {"1200001", "100", "20061006", "20070115", "28112006", "", 3, 1000, 30, 1300, 433, 100});
}

LoanSource LoansFrom(const std::vector<LoanRecord>& loans) {
  // The lambda holds its own copy of the vector, so the source stays usable after the caller's
  // list is gone.
  return [loans](const LoanVisitor& visit) {
    LoanRecord buffer;
    for (const LoanRecord& loan : loans) {
      // Every loan is copied into the same buffer, so a visitor that kept a reference would see it
      // overwritten by the next loan.
      std::memcpy(&buffer, &loan, sizeof buffer);
      // A visitor that returns false ends the reading at once; later loans are never copied.
      if (!visit(buffer)) return;
    }
  };
}

}  // namespace credora::docs_test
