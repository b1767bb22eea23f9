// Pagination: the page table of the whole text or of the selection, with and without the
// footer's reserve.
#include "preview/pagination.h"

#include <gtest/gtest.h>

#include "tests/preview/document_fixture.h"

namespace credora::preview {
namespace {

using fixture::LetterMetrics;
using fixture::WriteRows;

using PaginationTest = ::testing::Test;

void ExpectWellFormed(const Pagination& pagination, platform::CharRange range) {
  ASSERT_EQ(pagination.pageStarts.size(), static_cast<std::size_t>(pagination.pageCount) + 1);
  EXPECT_EQ(pagination.pageStarts.front(), range.start);
  EXPECT_EQ(pagination.pageStarts.back(), range.end);
  for (int page = 1; page <= pagination.pageCount; ++page) {
    const platform::CharRange pageRange = pagination.pageRange(page);
    EXPECT_EQ(pageRange.start, pagination.pageStarts[page - 1]);
    EXPECT_EQ(pageRange.end, pagination.pageStarts[page]);
    if (pagination.pageCount > 1) {
      EXPECT_LT(pageRange.start, pageRange.end);
    }
  }
}

TEST_F(PaginationTest, AnEmptyDocumentIsOneEmptyPage) {
  for (bool pageNumbers : {true, false}) {
    SCOPED_TRACE(pageNumbers);
    platform::RichText text;
    const Pagination pagination = Paginate(text, LetterMetrics(), false, pageNumbers, 96);
    EXPECT_EQ(pagination.pageCount, 1);
    EXPECT_EQ(pagination.pageStarts, (std::vector<int>{0, 0}));
    EXPECT_EQ(pagination.pageRange(1).start, 0);
    EXPECT_EQ(pagination.pageRange(1).end, 0);
  }
}

TEST_F(PaginationTest, PagesCoverTheWholeTextInOrder) {
  platform::RichText text;
  WriteRows(text, 400);
  const Pagination pagination = Paginate(text, LetterMetrics(), false, true, 96);
  EXPECT_GT(pagination.pageCount, 4);
  ExpectWellFormed(pagination, {0, text.textLength()});
  // Outside the table there is no page.
  EXPECT_EQ(pagination.pageRange(0).end, 0);
  EXPECT_EQ(pagination.pageRange(pagination.pageCount + 1).end, 0);
}

TEST_F(PaginationTest, WithoutPageNumbersPagesHoldAtLeastAsMuch) {
  bool fewerSomewhere = false;
  for (int rows = 55; rows <= 80; ++rows) {
    SCOPED_TRACE(rows);
    platform::RichText text;
    WriteRows(text, rows);
    const Pagination on = Paginate(text, LetterMetrics(), false, true, 96);
    const Pagination off = Paginate(text, LetterMetrics(), false, false, 96);
    EXPECT_LE(off.pageCount, on.pageCount);
    EXPECT_GE(off.pageStarts[1], on.pageStarts[1]);
    fewerSomewhere = fewerSomewhere || off.pageCount < on.pageCount;
  }
  EXPECT_TRUE(fewerSomewhere) << "the footer's reserve never cost a page";
}

TEST_F(PaginationTest, TheReserveFollowsTheScreenResolution) {
  platform::RichText text;
  WriteRows(text, 300);
  const Pagination at96 = Paginate(text, LetterMetrics(), false, true, 96);
  const Pagination at192 = Paginate(text, LetterMetrics(), false, true, 192);  // 533 twips
  EXPECT_LT(at192.pageStarts[1], at96.pageStarts[1]);
}

TEST_F(PaginationTest, SelectionOnlyPaginatesTheSelectionWhenThereIsOne) {
  platform::RichText text;
  WriteRows(text, 300);
  const int length = text.textLength();
  struct Case {
    const char* name;
    int selectionStart, selectionEnd;
    bool selectionOnly;
    platform::CharRange expected;
  };
  const Case cases[] = {
      {"inside one page", 100, 900, true, {100, 900}},
      {"over several pages", 50, length - 50, true, {50, length - 50}},
      {"switched off", 100, 900, false, {0, length}},
      {"no selection", 400, 400, true, {0, length}},
      {"selection ending at 0 counts as none", 0, 0, true, {0, length}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    text.setSelection(c.selectionStart, c.selectionEnd);
    const Pagination pagination = Paginate(text, LetterMetrics(), c.selectionOnly, true, 96);
    ExpectWellFormed(pagination, c.expected);
    // The selection is only read.
    EXPECT_EQ(text.selection().start, std::min(c.selectionStart, length));
  }
  text.setSelection(100, 900);
  EXPECT_EQ(Paginate(text, LetterMetrics(), true, true, 96).pageCount, 1);
}

TEST_F(PaginationTest, AColumnTooLowForOneLineEndsWithOneEmptyPage) {
  platform::RichText text;
  WriteRows(text, 10);
  PageMetrics tiny = LetterMetrics();
  tiny.mT = tiny.H / 2 - 50;
  tiny.mB = tiny.H / 2 - 50;  // 100 twips of text block, less than one line
  const Pagination pagination = Paginate(text, tiny, false, false, 96);
  EXPECT_EQ(pagination.pageCount, 1);
  EXPECT_EQ(pagination.pageStarts, (std::vector<int>{0, 0}));
}

}  // namespace
}  // namespace credora::preview
