#include "tasks/account_dialog_rules.h"

#include "resources/account_template.h"

namespace credora {
namespace {

using namespace resources::account;

constexpr std::size_t kIdDigits = 13;

constexpr AccountBox kBoxes[] = {
    {kNumberValue, Field<&AccountRecord::accountNumber>(), 1, false},
    {kSurnameBox, Field<&AccountRecord::surname>(), 3, false},
    {kNameBox, Field<&AccountRecord::clientName>(), 3, false},
    {kAddress1Box, Field<&AccountRecord::address1>(), 3, false},
    {kAddress2Box, Field<&AccountRecord::address2>(), 0, false},
    {kAddress3Box, Field<&AccountRecord::address3>(), 0, false},
    {kSuburbBox, Field<&AccountRecord::suburb>(), 3, false},
    {kCityBox, Field<&AccountRecord::city>(), 3, false},
    {kIdBox, Field<&AccountRecord::idNumber>(), kIdDigits, true},
    {kTelephoneBox, Field<&AccountRecord::telephone>(), 10, false},
    {kCellBox, Field<&AccountRecord::cellNumber>(), 0, false},
    {kBankBox, Field<&AccountRecord::bank>(), 3, false},
    {kCardBox, Field<&AccountRecord::cardNumber>(), 5, false},
    {kKin1Box, Field<&AccountRecord::kin1>(), 3, false},
    {kKin1TelephoneBox, Field<&AccountRecord::kin1Telephone>(), 3, false},
    {kKin2Box, Field<&AccountRecord::kin2>(), 0, false},
    {kKin2TelephoneBox, Field<&AccountRecord::kin2Telephone>(), 0, false},
};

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
  return box.field.shown(record);
}

void SetField(AccountRecord& record, const AccountBox& box, std::string_view text) {
  box.field.store(record, text);
}

}  // namespace credora
