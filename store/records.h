// The four fixed record layouts, byte for byte as they lie in their files. Every field has
// alignment 1, so the structs have no padding and can be read and written whole.
#pragma once

#include <cstddef>
#include <cstdint>

#include "convert/amount.h"

namespace credora {

struct BranchRecord {
  char reserved0[2];
  char companyName[30];
  char address1[30];
  char address2[30];
  char address3[30];
  char telephone[20];
  char facsimile[20];
  char companyNumber[20];
  char vatNumber[20];
  char shiftConsultant[20];
  std::uint8_t shiftInProgress;  // 1 while a shift runs
  std::uint8_t reserved1;
  char accountCounter[10];  // digits: the number part the next new account takes
  char invoiceCounter[10];  // digits: the invoice number the next loan takes
  char receiptCounter[10];  // digits: the number of the last receipt issued
  char reserved2[2];
  AmountBytes fixedLoanRate;  // minimum monthly rate, percent
  char branchNumber[4];
  char reserved3[30];
};
static_assert(sizeof(BranchRecord) == 300);
static_assert(offsetof(BranchRecord, companyName) == 2);
static_assert(offsetof(BranchRecord, telephone) == 122);
static_assert(offsetof(BranchRecord, shiftConsultant) == 202);
static_assert(offsetof(BranchRecord, shiftInProgress) == 222);
static_assert(offsetof(BranchRecord, accountCounter) == 224);
static_assert(offsetof(BranchRecord, receiptCounter) == 244);
static_assert(offsetof(BranchRecord, fixedLoanRate) == 256);
static_assert(offsetof(BranchRecord, branchNumber) == 266);

struct StockRecord {
  char reserved0[2];
  AmountBytes unitsOnHand;
  AmountBytes openingStock;  // units on hand when the current shift began
  std::uint8_t paymentsThisShift;
  std::uint8_t newAccountsThisShift;
  std::uint8_t invoicesThisShift;
  char reserved1[7];
};
static_assert(sizeof(StockRecord) == 32);
static_assert(offsetof(StockRecord, unitsOnHand) == 2);
static_assert(offsetof(StockRecord, openingStock) == 12);
static_assert(offsetof(StockRecord, paymentsThisShift) == 22);
static_assert(offsetof(StockRecord, invoicesThisShift) == 24);

constexpr std::uint32_t kUsedMarker = 0x4D2;

struct AccountRecord {
  char accountNumber[10];
  char idNumber[15];
  char surname[30];
  char clientName[30];
  char address1[30];
  char address2[30];
  char address3[30];
  char suburb[30];
  char city[30];
  char telephone[15];
  char cellNumber[15];
  char bank[30];
  char cardNumber[20];
  char kin1[30];
  char kin1Telephone[30];
  char kin2[30];
  char kin2Telephone[30];
  std::uint8_t usedMarker[4];  // 0x4D2 little-endian in every used record
  std::uint8_t activeLoan;     // 1 while the client has a loan that is not paid off
  char reserved[70];
  char lineEnd[2];  // "\r\n"
};
static_assert(sizeof(AccountRecord) == 512);
static_assert(offsetof(AccountRecord, idNumber) == 10);
static_assert(offsetof(AccountRecord, telephone) == 235);
static_assert(offsetof(AccountRecord, cardNumber) == 295);
static_assert(offsetof(AccountRecord, kin2Telephone) == 405);
static_assert(offsetof(AccountRecord, usedMarker) == 435);
static_assert(offsetof(AccountRecord, activeLoan) == 439);
static_assert(offsetof(AccountRecord, lineEnd) == 510);

bool IsUsed(const AccountRecord& record);
// Sets the used marker and the line end; the other fields are the caller's.
void MarkUsed(AccountRecord& record);

struct LoanRecord {
  char accountNumber[10];
  char invoiceNumber[10];
  char startDate[11];  // "yyyyMMdd"
  char endDate[11];    // "yyyyMMdd"
  char dueDate[12];    // "ddMMyyyy", day always 28
  char lastReceipt[10];
  std::uint8_t monthsLeft[4];  // signed 32-bit little-endian
  AmountBytes loanAmount;
  AmountBytes rate;
  AmountBytes balance;
  AmountBytes installment;
  AmountBytes profitPerMonth;
  char reserved[8];
  char lineEnd[2];  // "\r\n"
};
static_assert(sizeof(LoanRecord) == 128);
static_assert(offsetof(LoanRecord, startDate) == 20);
static_assert(offsetof(LoanRecord, dueDate) == 42);
static_assert(offsetof(LoanRecord, lastReceipt) == 54);
static_assert(offsetof(LoanRecord, monthsLeft) == 64);
static_assert(offsetof(LoanRecord, loanAmount) == 68);
static_assert(offsetof(LoanRecord, profitPerMonth) == 108);
static_assert(offsetof(LoanRecord, lineEnd) == 126);

std::int32_t MonthsLeft(const LoanRecord& record);
void SetMonthsLeft(LoanRecord& record, std::int32_t months);

}  // namespace credora
