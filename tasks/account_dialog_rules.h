// The boxes of the account dialog and the rules a client's details must meet before they are
// stored: which record field each box shows, how much of it is kept, and its check.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "store/records.h"
#include "tasks/record_field.h"

namespace credora {

struct AccountBox {
  int id;                            // control of template 1800
  RecordField<AccountRecord> field;  // the record field it shows and stores
  std::size_t minimum;               // characters required when storing; 0: optional
  bool idCheck;                      // the ID number's check digit
};

// The shown account number and the sixteen boxes, in the order storing reads and checks them.
std::span<const AccountBox> AccountBoxes();

// Whether `text` (as read from its box, at most width - 1 characters) may be stored.
bool PassesRule(const AccountBox& box, std::string_view text);

// The ID check: at least 13 characters, and the first 13 digits pass the Luhn check with the
// 13th as check digit. A 14th digit is not checked.
bool IdNumberPasses(std::string_view id);

// The field a box shows, up to its terminator; and storing a text into it (the bytes after
// the terminator stay as they were).
std::string_view FieldOf(const AccountRecord& record, const AccountBox& box);
void SetField(AccountRecord& record, const AccountBox& box, std::string_view text);

}  // namespace credora
