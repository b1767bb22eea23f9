// The rules a client's details must meet: the ID number's Luhn check and the minimum lengths,
// on the boxes in the order storing reads them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "client_flow.h"
#include "resources/account_template.h"
#include "tasks/account_dialog_rules.h"

namespace credora::test {
namespace {

using namespace resources::account;

TEST(IdNumberCheck, AcceptsAndRefuses) {
  struct Case {
    const char* id;
    bool passes;
  };
  const Case cases[] = {
      {kIdA, true},
      {kIdB, true},
      {kIdC, true},
      {"0102030405066", true},   // leading zero
      {"80010150090871", true},  // a 14th digit is not checked
      {"80010150090879", true},
      {"8001015009088", false},  // check digit one off
      {"800101500908", false},   // 12 digits
      {"", false},
      {"80010150090x7", false},  // not a digit
      {"8001015009087 ", true},  // only the first 13 count
      {"0000000000000", true},   // sum 0: check digit 0
      {"0000000000001", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IdNumberPasses(c.id), c.passes) << c.id;
  }
}

// The Luhn weights map the ten digits one to one, so changing any single digit of a valid ID
// must make it fail, wherever the digit stands.
TEST(IdNumberCheck, AnyOneDigitChangedFails) {
  for (const std::string valid : {kIdA, kIdB, kIdC}) {
    ASSERT_TRUE(IdNumberPasses(valid));
    for (std::size_t position = 0; position < 13; ++position) {
      for (char digit = '0'; digit <= '9'; ++digit) {
        if (digit == valid[position]) continue;
        std::string changed = valid;
        changed[position] = digit;
        EXPECT_FALSE(IdNumberPasses(changed)) << changed;
      }
    }
  }
}

TEST(AccountBoxes, InStoringOrderWithTheirMinimums) {
  struct Expected {
    int id;
    std::size_t width;
    std::size_t minimum;
  };
  // The account number, then the sixteen boxes in the order the dialog reads them.
  const Expected expected[] = {
      {kNumberValue, 10, 1},   {kSurnameBox, 30, 3},       {kNameBox, 30, 3},
      {kAddress1Box, 30, 3},   {kAddress2Box, 30, 0},      {kAddress3Box, 30, 0},
      {kSuburbBox, 30, 3},     {kCityBox, 30, 3},          {kIdBox, 15, 13},
      {kTelephoneBox, 15, 10}, {kCellBox, 15, 0},          {kBankBox, 30, 3},
      {kCardBox, 20, 5},       {kKin1Box, 30, 3},          {kKin1TelephoneBox, 30, 3},
      {kKin2Box, 30, 0},       {kKin2TelephoneBox, 30, 0},
  };
  const auto boxes = AccountBoxes();
  ASSERT_EQ(boxes.size(), std::size(expected));
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(boxes[i].id, expected[i].id) << i;
    EXPECT_EQ(boxes[i].field.width, expected[i].width) << i;
    EXPECT_EQ(boxes[i].minimum, expected[i].minimum) << i;
    EXPECT_EQ(boxes[i].idCheck, boxes[i].id == kIdBox) << i;
  }
}

TEST(AccountBoxes, FieldsLandInTheirRecordFields) {
  AccountRecord record{};
  for (const AccountBox& box : AccountBoxes()) SetField(record, box, std::to_string(box.id));
  EXPECT_STREQ(record.accountNumber, "1834");
  EXPECT_STREQ(record.surname, "1816");
  EXPECT_STREQ(record.idNumber, "1823");
  EXPECT_STREQ(record.bank, "1831");
  EXPECT_STREQ(record.cardNumber, "1833");
  EXPECT_STREQ(record.kin2Telephone, "1829");
  for (const AccountBox& box : AccountBoxes()) {
    EXPECT_EQ(FieldOf(record, box), std::to_string(box.id));
  }
}

TEST(AccountBoxes, ALongTextIsCutToTheFieldAndLaterBytesStay) {
  AccountRecord record{};
  const AccountBox& surname = AccountBoxes()[1];
  std::memset(record.surname, 'x', sizeof record.surname);
  SetField(record, surname, "AB");
  EXPECT_EQ(std::string(record.surname, 4), std::string("AB\0x", 4));
  SetField(record, surname, std::string(40, 'Z'));
  EXPECT_EQ(FieldOf(record, surname), std::string(29, 'Z'));
  EXPECT_EQ(record.surname[29], '\0');
  EXPECT_EQ(record.clientName[0], '\0');  // the next field is untouched
}

TEST(AccountBoxes, RulesRefuseShortFields) {
  struct Case {
    int id;
    const char* text;
    bool passes;
  };
  const Case cases[] = {
      {kSurnameBox, "NG", false},
      {kSurnameBox, "NGO", true},
      {kTelephoneBox, "011555010", false},
      {kTelephoneBox, "0115550100", true},
      {kCardBox, "4000", false},
      {kCardBox, "40001", true},
      {kAddress2Box, "", true},
      {kNumberValue, "", false},
      {kIdBox, "8001015009088", false},
      {kIdBox, kIdA, true},
  };
  for (const Case& c : cases) {
    for (const AccountBox& box : AccountBoxes()) {
      if (box.id == c.id) {
        EXPECT_EQ(PassesRule(box, c.text), c.passes) << c.id << " " << c.text;
      }
    }
  }
}

}  // namespace
}  // namespace credora::test
