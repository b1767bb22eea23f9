// Any bytes as TRNSFL.dat: read every record, show it, find and rewrite records, append.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "convert/amount.h"
#include "convert/text.h"
#include "fuzz/fuzz_support.h"
#include "store/loan_file.h"

using namespace credora;

namespace {

std::size_t ShowAll(const LoanRecord& r) {
  std::size_t sum = 0;
  for (std::string_view text :
       {FieldText(r.accountNumber), FieldText(r.invoiceNumber), FieldText(r.startDate),
        FieldText(r.endDate), FieldText(r.dueDate), FieldText(r.lastReceipt)}) {
    sum += fuzz_support::Consume(text);
  }
  for (const AmountBytes* amount :
       {&r.loanAmount, &r.rate, &r.balance, &r.installment, &r.profitPerMonth}) {
    sum += FormatAmount(LoadAmount(*amount)).size();
  }
  sum += FormatSigned(MonthsLeft(r)).size();
  sum += ParseDigits(FieldText(r.dueDate).substr(0, 2));
  return sum;
}

std::string FileBytes() {
  std::ifstream in(DataPath(kLoanFile), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::UsePrivateDirectory();
  fuzz_support::WriteDataFile(kLoanFile, data, size);
  const std::string original(reinterpret_cast<const char*>(data), size);

  std::size_t sum = 0;
  std::vector<std::pair<std::string, std::string>> keys;
  ReadAllLoans([&](const LoanRecord& record) {
    sum += ShowAll(record);
    keys.emplace_back(FieldText(record.invoiceNumber), FieldText(record.accountNumber));
    return true;
  });
  if (keys.size() != size / sizeof(LoanRecord)) std::abort();

  // Rewriting a record with itself changes no byte; an unknown pair writes nothing.
  // The first few suffice: each look-up walks the whole file again.
  if (keys.size() > 8) keys.resize(8);
  for (const auto& [invoice, account] : keys) {
    const bool exists = LoanExists(invoice, account);
    if (exists != (!invoice.empty() && !account.empty())) std::abort();
    if (exists && !RewriteLoan(invoice, account, [](LoanRecord&) {})) std::abort();
  }
  if (RewriteLoan("not-an-invoice", "x", [](LoanRecord&) { std::abort(); })) std::abort();
  if (FileBytes() != original) std::abort();

  // An append lands at the end of the last whole record.
  LoanRecord fresh{};
  SetFieldText(fresh.invoiceNumber, "1");
  SetFieldText(fresh.accountNumber, "12000001");
  if (!AppendLoan(fresh)) std::abort();
  const std::string after = FileBytes();
  const std::size_t whole = size / sizeof(LoanRecord) * sizeof(LoanRecord);
  if (after.size() != whole + sizeof(LoanRecord)) std::abort();
  if (after.compare(0, whole, original, 0, whole) != 0) std::abort();
  if (std::memcmp(after.data() + whole, &fresh, sizeof fresh) != 0) std::abort();
  return sum == 0 ? 0 : 0;
}
