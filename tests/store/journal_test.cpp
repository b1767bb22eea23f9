// The journal's bytes: what is encoded decodes back; a journal cut short or damaged in any
// byte, or holding a field outside its limits, is no journal; and the roll-back mark.
#include "store/journal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace credora {
namespace {

std::string Pattern(std::size_t size, char seed) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + i * 13);
  return bytes;
}

FileChange Change(DataFile file, long long offset, long long lengthBefore, long long lengthAfter,
                  std::string after, std::string before) {
  return {file, offset, lengthBefore, lengthAfter, std::move(after), std::move(before)};
}

// A loan posting's journal: a loan appended over a torn tail, the client's slot, a branch file
// that did not exist, the stock, and a log line.
std::vector<FileChange> LoanChanges() {
  return {
      Change(DataFile::kLoan, 256, 300, 384, Pattern(128, 1), Pattern(44, 2)),
      Change(DataFile::kAccount, 1024, 102400, 102400, Pattern(512, 3), Pattern(512, 4)),
      Change(DataFile::kBranch, 0, -1, 300, Pattern(300, 5), ""),
      Change(DataFile::kStock, 0, 32, 32, Pattern(32, 6), Pattern(32, 7)),
      Change(DataFile::kLog, 40, 40, 81, "12000041,17,M JONES,06102006,09:30:00\r\n", ""),
  };
}

void ExpectSame(const std::vector<FileChange>& expected, const std::vector<FileChange>& actual) {
  ASSERT_EQ(expected.size(), actual.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(expected[i].file, actual[i].file);
    EXPECT_EQ(expected[i].offset, actual[i].offset);
    EXPECT_EQ(expected[i].lengthBefore, actual[i].lengthBefore);
    EXPECT_EQ(expected[i].lengthAfter, actual[i].lengthAfter);
    EXPECT_EQ(expected[i].after, actual[i].after);
    EXPECT_EQ(expected[i].before, actual[i].before);
  }
}

TEST(Journal, WhatIsEncodedDecodesBackAndStands) {
  const std::vector<FileChange> changes = LoanChanges();
  const std::string bytes = EncodeJournal(changes);
  EXPECT_EQ(bytes.substr(0, 8), "CREDJRNL");
  EXPECT_EQ(bytes.substr(8, 2), std::string("\x01\x00", 2));  // version 1, little-endian
  const std::size_t body = bytes.size() - kJournalHeaderSize - kJournalMarkSize;
  EXPECT_EQ(static_cast<unsigned char>(bytes[12]), body & 0xff);
  EXPECT_EQ(bytes.substr(bytes.size() - kJournalMarkSize), std::string(kJournalMarkSize, '\0'));
  const std::optional<Journal> journal = DecodeJournal(bytes);
  ASSERT_TRUE(journal.has_value());
  ExpectSame(changes, journal->changes);
  EXPECT_FALSE(journal->rollBack.has_value());
}

TEST(Journal, TheRollBackMarkSaysHowManyChangesToTakeBack) {
  const std::string bytes = EncodeJournal(LoanChanges());
  const std::size_t markAt = bytes.size() - kJournalMarkSize;
  struct Case {
    const char* name;
    std::string mark;
    std::optional<std::uint32_t> rollBack;
  };
  std::string wrongCheck = EncodeRollBackMark(bytes, 2);
  wrongCheck[9] ^= 0x40;
  std::string torn = EncodeRollBackMark(bytes, 2);
  std::fill(torn.begin() + 8, torn.end(), '\0');  // cut off while being written
  const Case cases[] = {
      {"nothing made yet", EncodeRollBackMark(bytes, 0), 0},
      {"two changes made", EncodeRollBackMark(bytes, 2), 2},
      {"every change made", EncodeRollBackMark(bytes, 5), 5},
      {"more than there are", EncodeRollBackMark(bytes, 6), std::nullopt},
      {"a wrong check", wrongCheck, std::nullopt},
      {"a torn mark", torn, std::nullopt},
      {"another journal's mark", EncodeRollBackMark(EncodeJournal({LoanChanges()[0]}), 1),
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string marked = bytes;
    marked.replace(markAt, kJournalMarkSize, c.mark);
    const std::optional<Journal> journal = DecodeJournal(marked);
    ASSERT_TRUE(journal.has_value());  // a mark never makes the posting itself unreadable
    EXPECT_EQ(journal->rollBack, c.rollBack);
    ExpectSame(LoanChanges(), journal->changes);
  }
}

TEST(Journal, AJournalCutShortAtAnyLengthOrLengthenedIsNone) {
  const std::string bytes = EncodeJournal(LoanChanges());
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    ASSERT_FALSE(DecodeJournal(std::string_view(bytes).substr(0, length))) << length;
  }
  EXPECT_FALSE(DecodeJournal(bytes + '\0'));
}

// The magic, version, reserved bytes, length, checksum and every byte of every change: each
// changed byte makes it no journal. (The mark is covered above.)
TEST(Journal, AnyChangedByteBeforeTheMarkMakesItNone) {
  const std::string bytes = EncodeJournal(LoanChanges());
  for (std::size_t at = 0; at < bytes.size() - kJournalMarkSize; ++at) {
    for (const int flip : {0x01, 0x80}) {
      std::string damaged = bytes;
      damaged[at] = static_cast<char>(damaged[at] ^ flip);
      ASSERT_FALSE(DecodeJournal(damaged)) << "byte " << at << " flip " << flip;
    }
  }
}

// Journals with a correct checksum whose fields could never come from a posting: a reader
// that trusted them would write outside a file or run past the bytes it holds.
TEST(Journal, FieldsOutsideTheirLimitsMakeItNone) {
  const FileChange good = LoanChanges()[0];
  auto with = [&good](auto edit) {
    FileChange change = good;
    edit(change);
    return std::vector<FileChange>{change};
  };
  struct Case {
    const char* name;
    std::vector<FileChange> changes;
  };
  const Case cases[] = {
      {"no change at all", {}},
      {"seventeen changes", std::vector<FileChange>(17, good)},
      {"an unknown file 0", with([](FileChange& c) { c.file = static_cast<DataFile>(0); })},
      {"an unknown file 6", with([](FileChange& c) { c.file = static_cast<DataFile>(6); })},
      {"a negative offset", with([](FileChange& c) { c.offset = -128; })},
      {"an offset past the limit", with([](FileChange& c) { c.offset = kJournalMaxOffset + 1; })},
      {"a length after shorter than the write",
       with([](FileChange& c) { c.lengthAfter = c.offset + 127; })},
      {"a length before below -1", with([](FileChange& c) { c.lengthBefore = -2; })},
      {"old bytes of a file that did not exist", with([](FileChange& c) { c.lengthBefore = -1; })},
      {"old bytes past the old end", with([](FileChange& c) { c.lengthBefore = 299; })},
      {"new bytes past the size limit", with([](FileChange& c) {
         c.after.assign(kJournalMaxBytes + 1, 'x');
         c.lengthAfter = c.offset + static_cast<long long>(c.after.size());
       })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(DecodeJournal(EncodeJournal(c.changes)));
  }
  EXPECT_TRUE(DecodeJournal(EncodeJournal({good})));  // the changes were sound before the edit
}

}  // namespace
}  // namespace credora
