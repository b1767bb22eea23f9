#include "tasks/account_dialog_rules.h"

#include <cstring>

#include "resources/account_template.h"

namespace credora {
namespace {

using namespace resources::account;

constexpr std::size_t kIdDigits = 13;

#define CREDORA_FIELD(member) offsetof(AccountRecord, member), sizeof(AccountRecord::member)

constexpr AccountBox kBoxes[] = {
    {kNumberValue, CREDORA_FIELD(accountNumber), 1, false},
    {kSurnameBox, CREDORA_FIELD(surname), 3, false},
    {kNameBox, CREDORA_FIELD(clientName), 3, false},
    {kAddress1Box, CREDORA_FIELD(address1), 3, false},
    {kAddress2Box, CREDORA_FIELD(address2), 0, false},
    {kAddress3Box, CREDORA_FIELD(address3), 0, false},
    {kSuburbBox, CREDORA_FIELD(suburb), 3, false},
    {kCityBox, CREDORA_FIELD(city), 3, false},
    {kIdBox, CREDORA_FIELD(idNumber), kIdDigits, true},
    {kTelephoneBox, CREDORA_FIELD(telephone), 10, false},
    {kCellBox, CREDORA_FIELD(cellNumber), 0, false},
    {kBankBox, CREDORA_FIELD(bank), 3, false},
    {kCardBox, CREDORA_FIELD(cardNumber), 5, false},
    {kKin1Box, CREDORA_FIELD(kin1), 3, false},
    {kKin1TelephoneBox, CREDORA_FIELD(kin1Telephone), 3, false},
    {kKin2Box, CREDORA_FIELD(kin2), 0, false},
    {kKin2TelephoneBox, CREDORA_FIELD(kin2Telephone), 0, false},
};

#undef CREDORA_FIELD

}  // namespace

std::span<const AccountBox> AccountBoxes() {
  return kBoxes;
}

bool IdNumberPasses(std::string_view id) {
  if (id.size() < kIdDigits) return false;
  int sum = 0;
  for (std::size_t i = 0; i + 1 < kIdDigits; ++i) {
    const char c = id[i];
    if (c < '0' || c > '9') return false;
    int digit = c - '0';
    // Counted from 1, the even positions are doubled, less 9 when above 9.
    if (i % 2 == 1) {
      digit *= 2;
      if (digit > 9) digit -= 9;
    }
    sum += digit;
  }
  const char check = id[kIdDigits - 1];
  if (check < '0' || check > '9') return false;
  return check - '0' == (10 - sum % 10) % 10;
}

bool PassesRule(const AccountBox& box, std::string_view text) {
  if (text.size() < box.minimum) return false;
  return !box.idCheck || IdNumberPasses(text);
}

std::string_view FieldOf(const AccountRecord& record, const AccountBox& box) {
  const char* field = reinterpret_cast<const char*>(&record) + box.offset;
  return std::string_view(field, ::strnlen(field, box.width));
}

void SetField(AccountRecord& record, const AccountBox& box, std::string_view text) {
  char* field = reinterpret_cast<char*>(&record) + box.offset;
  std::size_t n = text.size() < box.width - 1 ? text.size() : box.width - 1;
  if (n > 0) {
    // A zero byte inside the text ends it, as it ends every text of the records.
    if (const void* zero = std::memchr(text.data(), 0, n)) {
      n = static_cast<std::size_t>(static_cast<const char*>(zero) - text.data());
    }
    std::memcpy(field, text.data(), n);
  }
  field[n] = '\0';
}

}  // namespace credora
