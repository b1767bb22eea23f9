// Any bytes as BRANCH.dat: read, then every field shown as the dialogs and documents show it.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "convert/amount.h"
#include "convert/text.h"
#include "fuzz/fuzz_support.h"
#include "store/account_file.h"
#include "store/branch_file.h"

using namespace credora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::UsePrivateDirectory();
  fuzz_support::WriteDataFile(kBranchFile, data, size);
  std::memset(&Branch(), 0x5A, sizeof(BranchRecord));
  ReadBranch();
  if (!BranchLoaded()) std::abort();
  // Only the leading bytes the file holds may change.
  const auto* record = reinterpret_cast<const std::uint8_t*>(&Branch());
  const std::size_t n = size < sizeof(BranchRecord) ? size : sizeof(BranchRecord);
  if (std::memcmp(record, data, n) != 0) std::abort();
  for (std::size_t i = n; i < sizeof(BranchRecord); ++i) {
    if (record[i] != 0x5A) std::abort();
  }

  BranchRecord& b = Branch();
  std::size_t sum = 0;
  for (std::string_view text :
       {FieldText(b.companyName), FieldText(b.address1), FieldText(b.address2),
        FieldText(b.address3), FieldText(b.telephone), FieldText(b.facsimile),
        FieldText(b.companyNumber), FieldText(b.vatNumber), FieldText(b.shiftConsultant),
        FieldText(b.branchNumber)}) {
    sum += fuzz_support::Consume(text);
  }
  for (auto* counter : {&b.accountCounter, &b.invoiceCounter, &b.receiptCounter}) {
    sum += FormatCounter(ParseDigits(FieldText(*counter))).size();
    char copy[10];
    std::memcpy(copy, *counter, sizeof copy);
    StepCounter(copy);
    sum += fuzz_support::Consume(FieldText(copy));
  }
  sum += FormatAmount(LoadAmount(b.fixedLoanRate)).size();
  sum += NextAccountNumber(b).size();

  // Written back, the file is the record, byte for byte.
  if (!WriteBranch()) std::abort();
  ClearBranch();
  ReadBranch();
  if (std::memcmp(record, data, n) != 0) std::abort();
  return sum == 0 ? 0 : 0;
}
