// Any bytes as ACCFLE.dat: probe, open, grow, scan, search and show every field of every slot.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "convert/text.h"
#include "fuzz/fuzz_support.h"
#include "store/account_file.h"

using namespace credora;

namespace {

std::size_t ShowAll(const AccountRecord& r) {
  std::size_t sum = 0;
  for (std::string_view text :
       {FieldText(r.accountNumber), FieldText(r.idNumber), FieldText(r.surname),
        FieldText(r.clientName), FieldText(r.address1), FieldText(r.address2),
        FieldText(r.address3), FieldText(r.suburb), FieldText(r.city), FieldText(r.telephone),
        FieldText(r.cellNumber), FieldText(r.bank), FieldText(r.cardNumber), FieldText(r.kin1),
        FieldText(r.kin1Telephone), FieldText(r.kin2), FieldText(r.kin2Telephone)}) {
    sum += fuzz_support::Consume(text);
  }
  return sum + r.activeLoan;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::UsePrivateDirectory();
  fuzz_support::WriteDataFile(kAccountFile, data, size);
  ResetAccountsExist();
  ProbeAccounts();

  AccountFile& file = Accounts();
  if (file.open() != AccountOpen::Ok) std::abort();
  file.scan();
  if (file.slotCount() - file.usedCount() < 100) std::abort();  // room for new clients
  if (file.mappingSize() < size) std::abort();
  if ((AccountsExist()) != (file.usedCount() > 0)) std::abort();

  std::size_t sum = 0;
  for (std::size_t i = 0; i <= file.usedCount(); ++i) sum += ShowAll(file.slot(i));

  // Search for pieces of the input itself, and for texts that hold a zero byte.
  for (std::size_t length : {1u, 2u, 4u, 9u, 13u}) {
    if (size < length) break;
    const std::string text(reinterpret_cast<const char*>(data) + (size - length) / 2, length);
    const auto slot = file.findText(text);
    if (!slot || *slot > ((size - length) / 2) / sizeof(AccountRecord)) std::abort();
    if (*slot >= file.slotCount()) std::abort();  // every slot found can be selected
    // The wide search gives exactly the plain search's answer.
    const std::int64_t plain = FindText(0, &file.slot(0), file.mappingSize(), text);
    if (plain < 0 || static_cast<std::size_t>(plain) / sizeof(AccountRecord) != *slot) {
      std::abort();
    }
    const bool inUsed = file.usedContains(text);
    if (inUsed && *slot >= file.usedCount()) std::abort();
    sum += *slot + inUsed;
  }
  // A new client in the end slot is durable once committed.
  AccountRecord& end = file.slot(file.endSlot());
  SetFieldText(end.accountNumber, "12000001");
  MarkUsed(end);
  if (!file.commit(file.endSlot())) std::abort();
  file.close();
  return sum == 0 ? 0 : 0;
}
