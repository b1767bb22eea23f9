/*
 * Pins down the byte layout of records, the used marker of an account record and the months-left
 * field of a loan record, byte by byte with their neighbours. A change to the structs or their
 * accessors that moves or reorders these bytes fails here.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "store/records.h"
#include "tests/store/store_fixture.h"

namespace credora {
namespace {

using test::Bytes;
using test::BytesOf;

TEST(RecordLayout, UsedMarkerIsLittleEndian0x4D2AtOffset435) {
  AccountRecord record;
  std::memset(&record, 0, sizeof record);
  EXPECT_FALSE(IsUsed(record));
  MarkUsed(record);
  EXPECT_TRUE(IsUsed(record));
  const Bytes bytes = BytesOf(record);
  EXPECT_EQ(Bytes(bytes.begin() + 435, bytes.begin() + 439), (Bytes{0xD2, 0x04, 0, 0}));
  EXPECT_EQ(Bytes(bytes.begin() + 510, bytes.end()), (Bytes{0x0D, 0x0A}));

  // Only the exact marker counts.
  const Bytes nearMisses[] = {{0xD2, 0x04, 0, 1}, {0x04, 0xD2, 0, 0}, {0xD2, 0, 0, 0}};
  // Each near miss differs from the marker in one way: a nonzero high byte, swapped byte order or
  // a missing second byte. IsUsed must reject all three.
  for (const Bytes& marker : nearMisses) {
    std::memcpy(record.usedMarker, marker.data(), 4);
    EXPECT_FALSE(IsUsed(record));
  }
}

TEST(RecordLayout, MonthsLeftIsSigned32BitLittleEndianAtOffset64) {
  const struct {
    std::int32_t months;
    Bytes bytes;
  } cases[] = {
      {0, {0, 0, 0, 0}},
      {12, {12, 0, 0, 0}},
      {0x01020304, {4, 3, 2, 1}},
      {-1, {0xFF, 0xFF, 0xFF, 0xFF}},
      {INT32_MIN, {0, 0, 0, 0x80}},
  };
  for (const auto& c : cases) {
    LoanRecord record;
    // Filling with 0xAA makes any stray write outside offsets 64 to 67 show in the neighbour
    // checks.
    std::memset(&record, 0xAA, sizeof record);
    SetMonthsLeft(record, c.months);
    const Bytes bytes = BytesOf(record);
    EXPECT_EQ(Bytes(bytes.begin() + 64, bytes.begin() + 68), c.bytes) << c.months;
    EXPECT_EQ(bytes[63], 0xAA);  // neighbours untouched
    EXPECT_EQ(bytes[68], 0xAA);
    EXPECT_EQ(MonthsLeft(record), c.months);
  }
}

}  // namespace
}  // namespace credora
