// Page positions, the grid of shown pages and the fit zoom, on the worked Letter example at a
// screen of 96 dots per inch.
#include "preview/page_geometry.h"

#include <gtest/gtest.h>

namespace credora::preview {
namespace {

// Letter paper is 8.5 by 11 inches, given in thousandths of an inch, on the PDF printer. The
// margins stay at PrinterSetup's defaults, and only the unprintable minimum varies.
PrinterSetup LetterSetup(Margins minimum = {}) {
  PrinterSetup setup;
  setup.printer = {platform::PrinterId::Kind::Pdf, {}};
  setup.paperWidth = 8500;
  setup.paperHeight = 11000;
  setup.minimum = minimum;
  return setup;
}

// A grid for the Letter sheet at 96 screen dots per inch, with twenty pages unless another count
// is given.
PageGrid LetterGrid(int zoomPercent, int pageCount = 20) {
  return {ComputePageMetrics(LetterSetup()), ZoomPixelsPerInch(96, zoomPercent), pageCount};
}

TEST(PageGeometry, LetterWithDefaultMarginsInTwips) {
  // Thousandths become twips by 1440/1000: 8500 gives 12240, a 250 minimum gives nL 360 and 500
  // gives nB 720. The text block is the paper less both margins, so 12240 - 2*1440 = 9360 wide.
  const PageMetrics m = ComputePageMetrics(LetterSetup({250, 250, 250, 500}));
  EXPECT_EQ(m.W, 12240);
  EXPECT_EQ(m.H, 15840);
  EXPECT_EQ(m.mL, 1440);
  EXPECT_EQ(m.mR, 1440);
  EXPECT_EQ(m.mT, 1080);
  EXPECT_EQ(m.mB, 1080);
  EXPECT_EQ(m.nL, 360);
  EXPECT_EQ(m.nB, 720);
  EXPECT_EQ(m.textWidth(), 9360);
  EXPECT_EQ(m.textHeight(), 13680);
  EXPECT_EQ(FooterReserve(96), 267);
}

TEST(PageGeometry, SheetsAndColumnsAtFullSize) {
  const PageGrid grid = LetterGrid(100);
  EXPECT_EQ(grid.zoomPixelsPerInch, 96);
  // At 96 pixels per inch a twip is 1/15 pixel, so the sheet is 816 by 1056 after a 16 pixel gap.
  // The next column starts one sheet plus one gap further on, at 848.
  const SheetRects first = SheetRectsAt(grid, 0, 0);
  EXPECT_EQ(first.sheet, QRect(16, 16, 816, 1056));
  EXPECT_EQ(first.textBlock, QRect(16 + 96, 16 + 72, 624, 912));
  EXPECT_EQ(PageToPixelX(grid, grid.metrics.W, 0), 832);
  EXPECT_EQ(PageToPixelX(grid, 0, 1), 848);
  EXPECT_EQ(PageToPixelY(grid, grid.metrics.H, 0), 1072);
  EXPECT_EQ(PageToPixelY(grid, 0, 1), 1088);
  EXPECT_EQ(SheetRectsAt(grid, 1, 1).sheet, QRect(848, 1088, 816, 1056));
}

TEST(PageGeometry, PrintableBandFollowsTheMinimumMargins) {
  PrinterSetup setup = LetterSetup({250, 500, 250, 500});
  // Margins are ordered left, top, right, bottom. Minimums of 250 and 500 thousandths become 360
  // and 720 twips, which are 24 and 48 pixels inset from the sheet's edges.
  const PageGrid grid{ComputePageMetrics(setup), 96, 1};
  EXPECT_EQ(SheetRectsAt(grid, 0, 0).printable, QRect(16 + 24, 16 + 48, 816 - 48, 1056 - 96));
}

TEST(PageGeometry, ColumnsAndRowsThatFitRoundToTheNearestCount) {
  struct Case {
    const char* name;
    int zoom;
    int pageCount;
    int viewWidth, viewHeight;
    int columns, rows;
  };
  // Counts round to the nearest whole number rather than down, so 1.6 columns of 832 pixels show
  // two and 1.4 show one. Even a view of no size shows one page.
  const Case cases[] = {
      {"100% in 1000 px", 100, 20, 1000, 700, 1, 1},
      {"50% in 1000 px", 50, 20, 1000, 700, 2, 1},
      {"25% in 1000 px", 25, 20, 1000, 700, 4, 2},  // rows: 700 / 280 = 2.5, to even
      {"25% with three pages", 25, 3, 1000, 700, 3, 2},
      {"one page only", 25, 1, 1000, 700, 1, 1},
      {"1.6 columns show 2", 100, 20, 16 + 1331, 700, 2, 1},
      {"1.4 columns show 1", 100, 20, 16 + 1165, 700, 1, 1},
      {"a view smaller than a page", 100, 20, 100, 100, 1, 1},
      {"a view of no size", 100, 20, 0, 0, 1, 1},
      {"10% in a wide view", 10, 100, 1920, 1000, 19, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PageGrid grid = LetterGrid(c.zoom, c.pageCount);
    EXPECT_EQ(ColumnsThatFit(grid, c.viewWidth), c.columns);
    EXPECT_EQ(RowsThatFit(grid, c.viewHeight), c.rows);
    EXPECT_EQ(VisiblePageCount(grid, {c.viewWidth, c.viewHeight}),
              std::min(c.columns * c.rows, c.pageCount));
    // The scrollable extent is the counted cells times their pitch, plus one closing 16 pixel gap.
    EXPECT_EQ(DocumentExtent(grid, {c.viewWidth, c.viewHeight}),
              QSize(c.columns * PageToPixelX(grid, grid.metrics.W, 0) + 16,
                    c.rows * PageToPixelY(grid, grid.metrics.H, 0) + 16));
  }
}

TEST(PageGeometry, FitZoomTakesTheTighterAxis) {
  const PageMetrics letter = ComputePageMetrics(LetterSetup());
  struct Case {
    const char* name;
    int column, row;
    QSize frame;
    int bars;
    int zoom;
  };
  // FitZoom keeps the smaller of the zooms that each axis allows for showing up to the given
  // zero-based column and row. A second row roughly halves it, from 59 to 30. An axis whose frame
  // leaves too little room after the bars is passed over, so a frame 50 high lets the width decide
  // at 119.
  const Case cases[] = {
      {"whole page in 1024 x 700 with bars of 26 and 20", 0, 0, {1024, 700}, 46, 59},
      {"two columns, height still decides", 1, 0, {1024, 700}, 46, 59},
      {"two columns in a wide frame", 1, 0, {1024, 1400}, 46, 60},
      {"two rows", 0, 1, {1024, 700}, 46, 30},
      {"a frame too low: the width decides", 0, 0, {1024, 50}, 46, 119},
      {"a frame too narrow: the height decides", 0, 0, {10, 700}, 46, 59},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FitZoom(letter, 96, c.column, c.row, c.frame, c.bars), c.zoom);
  }
}

}  // namespace
}  // namespace credora::preview
