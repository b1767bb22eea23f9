#include "convert/text.h"

#include <gtest/gtest.h>

#include <cstring>

namespace credora {
namespace {

TEST(Counters, ParseFormatAndPad) {
  EXPECT_EQ(ParseDigits(""), 0u);
  EXPECT_EQ(ParseDigits("41"), 41u);
  EXPECT_EQ(ParseDigits("000123"), 123u);
  EXPECT_EQ(ParseDigits("4294967296"), 0u);  // modulo 2^32
  EXPECT_EQ(ParseDigits("4294967297"), 1u);
  // Characters are not checked: each adds its code less 48, taken as an unsigned byte.
  EXPECT_EQ(ParseDigits("1a"), 59u);   // 'a' is 97
  EXPECT_EQ(ParseDigits("1 "), 250u);  // ' ' is 32: (32 - 48) mod 256 = 240

  EXPECT_EQ(FormatCounter(0), "0");
  EXPECT_EQ(FormatCounter(4294967295u), "4294967295");
  EXPECT_EQ(FormatSigned(0), "0");
  EXPECT_EQ(FormatSigned(-5), "-5");
  EXPECT_EQ(FormatSigned(3), "3");

  std::string out;
  EXPECT_EQ(FormatLong(7, out), 0);  // fewer than 3 characters
  EXPECT_EQ(out, "7");
  EXPECT_EQ(FormatLong(-12, out), 3);
  EXPECT_EQ(out, "-12");
  EXPECT_EQ(FormatLong(255), "255");

  EXPECT_EQ(PadWithZeros("123", 6), "000123");
  EXPECT_EQ(PadWithZeros("7654321", 6), "7654321");
  EXPECT_EQ(PadWithZeros("", 2), "00");
  EXPECT_EQ(PadWithZeros("7", 2), "07");
}

TEST(Counters, StepIsParseAddOneFormatAndNeverSpills) {
  struct Case {
    const char* before;
    bool stepped;
    const char* after;
  } cases[] = {
      {"41", true, "42"},
      {"0", true, "1"},
      {"", true, "1"},
      {"0099", true, "100"},
      {"999999998", true, "999999999"},
      {"999999999", false, "999999999"},  // a tenth digit would overwrite the next field
  };
  for (const auto& c : cases) {
    struct {
      char counter[10];
      char next[10];
    } fields;
    std::memset(&fields, 'x', sizeof fields);
    SetFieldText(fields.counter, c.before);
    EXPECT_EQ(StepCounter(fields.counter), c.stepped) << c.before;
    EXPECT_EQ(FieldText(fields.counter), c.after);
    EXPECT_EQ(fields.next[0], 'x');
  }
}

TEST(Texts, LengthCopyConcatEquals) {
  char buffer[32] = "abc";
  EXPECT_EQ(TextLength(buffer), 3u);
  EXPECT_EQ(CopyText("hello", buffer), 5u);
  EXPECT_STREQ(buffer, "hello");
  EXPECT_STREQ(ConcatText(buffer, ", x"), "hello, x");

  EXPECT_EQ(TextEquals("", ""), 0u);  // two empty texts count as different
  EXPECT_EQ(TextEquals("12000007", "12000007"), 8u);
  EXPECT_EQ(TextEquals("1200000", "12000007"), 0u);
  EXPECT_EQ(TextEquals("abc", "ABC"), 0u);
}

TEST(Texts, FindText) {
  const char buffer[] = "..1234..5678..1234\0\0";
  const std::size_t size = sizeof buffer;
  EXPECT_EQ(FindText(0, buffer, size, "1234"), 2);
  EXPECT_EQ(FindText(3, buffer, size, "1234"), 14);  // start past the first occurrence
  EXPECT_EQ(FindText(0, buffer, size, "9999"), -1);
  EXPECT_EQ(FindText(0, buffer, size, ""), -1);
  EXPECT_EQ(FindText(size, buffer, size, "1"), -1);
  EXPECT_EQ(FindText(0, buffer, 4, "1234"), -1);  // never read past the buffer
}

TEST(Texts, FillWordsAndFields) {
  std::uint32_t words[4];
  FillWords(words, sizeof words, 0x04D2);
  for (auto w : words) EXPECT_EQ(w, 0x04D2u);

  char field[5];
  std::memset(field, 'Z', sizeof field);
  EXPECT_EQ(FieldText(field), "ZZZZZ");  // no terminator: read up to the width only
  SetFieldText(field, "ab");
  EXPECT_EQ(std::string(field, 5), std::string("ab\0ZZ", 5));  // bytes after stay
  SetFieldText(field, "abcdefgh");
  EXPECT_EQ(FieldText(field), "abcd");
  SetFieldText(field, std::string_view("x\0y", 3));
  EXPECT_EQ(FieldText(field), "x");
  SetFieldText(field, std::string_view());  // no pointer at all: an empty text, no library call
  EXPECT_EQ(std::string(field, 5), std::string("\0\0cd\0", 5));
}

}  // namespace
}  // namespace credora
