#include "tests/support/sample_records.h"

#include <cstring>

#include "convert/amount.h"
#include "convert/text.h"

namespace credora::test {

BranchRecord SampleBranch() {
  BranchRecord branch{};
  SetFieldText(branch.companyName, "CREDORA CASH LOANS");
  SetFieldText(branch.address1, "12 MAIN ROAD");
  SetFieldText(branch.address2, "SUITE 4");
  SetFieldText(branch.address3, "RIVERSIDE");
  SetFieldText(branch.telephone, "0215550100");
  SetFieldText(branch.facsimile, "0215550101");
  SetFieldText(branch.companyNumber, "2006123456");
  SetFieldText(branch.vatNumber, "4123456789");
  SetFieldText(branch.shiftConsultant, "M JONES");
  SetFieldText(branch.accountCounter, "41");
  SetFieldText(branch.invoiceCounter, "17");
  SetFieldText(branch.receiptCounter, "96");
  SetFieldText(branch.branchNumber, "12");
  StoreAmount(branch.fixedLoanRate, 25);
  return branch;
}

BranchRecord ShiftBranch() {
  BranchRecord branch = SampleBranch();
  branch.shiftInProgress = 1;
  return branch;
}

StockRecord StockOf(long double unitsOnHand, long double openingStock, int payments,
                    int newAccounts, int invoices) {
  StockRecord stock{};
  StoreAmount(stock.unitsOnHand, unitsOnHand);
  StoreAmount(stock.openingStock, openingStock);
  stock.paymentsThisShift = static_cast<std::uint8_t>(payments);
  stock.newAccountsThisShift = static_cast<std::uint8_t>(newAccounts);
  stock.invoicesThisShift = static_cast<std::uint8_t>(invoices);
  return stock;
}

StockRecord ShiftStock(long double unitsOnHand, int payments, int newAccounts, int invoices) {
  return StockOf(unitsOnHand, unitsOnHand, payments, newAccounts, invoices);
}

AccountRecord Client(const char* account, const char* id, const char* surname, const char* name,
                     const char* telephone, bool activeLoan) {
  AccountRecord client{};
  SetFieldText(client.accountNumber, account);
  SetFieldText(client.idNumber, id);
  SetFieldText(client.surname, surname);
  SetFieldText(client.clientName, name);
  SetFieldText(client.address1, "7 OAK STREET");
  SetFieldText(client.suburb, "SOWETO");
  SetFieldText(client.city, "JOHANNESBURG");
  SetFieldText(client.telephone, telephone);
  SetFieldText(client.bank, "FIRST BANK");
  SetFieldText(client.cardNumber, "4000123412341234");
  SetFieldText(client.kin1, "SIPHO");
  SetFieldText(client.kin1Telephone, "0125550199");
  client.activeLoan = activeLoan ? 1 : 0;
  MarkUsed(client);
  return client;
}

LoanRecord MakeLoan(const LoanValues& v) {
  LoanRecord loan{};
  SetFieldText(loan.accountNumber, v.account);
  SetFieldText(loan.invoiceNumber, v.invoice);
  SetFieldText(loan.startDate, v.startDate);
  SetFieldText(loan.endDate, v.endDate);
  SetFieldText(loan.dueDate, v.dueDate);
  SetFieldText(loan.lastReceipt, v.lastReceipt);
  SetMonthsLeft(loan, v.monthsLeft);
  StoreAmount(loan.loanAmount, v.loanAmount);
  StoreAmount(loan.rate, v.rate);
  StoreAmount(loan.balance, v.balance);
  StoreAmount(loan.installment, v.installment);
  StoreAmount(loan.profitPerMonth, v.profitPerMonth);
  std::memcpy(loan.lineEnd, "\r\n", 2);
  return loan;
}

LoanRecord Loan(const char* account, const char* invoice, long double balance,
                long double installment, int monthsLeft, const char* due) {
  return MakeLoan({account, invoice, "20061006", "20070115", due, "", monthsLeft, 1000, 30, balance,
                   installment, 100});
}

BranchRecord WorkedBranch() {
  BranchRecord b{};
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
  AccountRecord a{};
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

LoanRecord WorkedLoan() {
  return MakeLoan(
      {"1200001", "100", "20061006", "20070115", "28112006", "", 3, 1000, 30, 1300, 433, 100});
}

LoanSource LoansFrom(const std::vector<LoanRecord>& loans) {
  return [loans](const LoanVisitor& visit) {
    LoanRecord buffer;
    for (const LoanRecord& loan : loans) {
      std::memcpy(&buffer, &loan, sizeof buffer);
      if (!visit(buffer)) return;
    }
  };
}

}  // namespace credora::test
