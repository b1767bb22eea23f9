/*
 * Converts page metrics in twips and a zoom into pixel positions within a grid of pages. Column
 * and row counts come from rounding the view size by one page plus its gap. Sheet rectangles, the
 * whole extent and the fitting zoom are all built on PageToPixelX and PageToPixelY.
 */
#include "preview/page_geometry.h"

#include <algorithm>
#include <cstdint>

#include "platform/rich_text.h"
#include "preview/page_arithmetic.h"

namespace credora::preview {

namespace {

constexpr int kTwipsPerInch = platform::kTwipsPerInch;

int Fit(int available, int cell, int pageCount) {
  // Rounding counts a half-fitting page. Example: 300 pixels over a cell of 200 is 1.5, which
  // rounds to even 2, while 250 gives 1. The upper bound stays at least 1 even with no pages.
  const int count = RoundedQuotient(available, cell);
  return std::clamp(count, 1, std::max(1, pageCount));
}

}  // namespace

int ZoomPixelsPerInch(int screenDpi, int zoomPercent) {
  return MulDivRound(screenDpi, zoomPercent, 100);
}

int PageToPixelX(const PageGrid& grid, int x, int column) {
  // The arithmetic is 64-bit, so page width times column times zoom cannot overflow before the
  // division.
  const std::int64_t twips = static_cast<std::int64_t>(grid.metrics.W) * column + x;
  // Each column adds one gap, so column 0 already starts one gap in.
  return RoundedQuotient(twips * grid.zoomPixelsPerInch, kTwipsPerInch) + kPageGap * (column + 1);
}

int PageToPixelY(const PageGrid& grid, int y, int row) {
  const std::int64_t twips = static_cast<std::int64_t>(grid.metrics.H) * row + y;
  return RoundedQuotient(twips * grid.zoomPixelsPerInch, kTwipsPerInch) + kPageGap * (row + 1);
}

int ColumnsThatFit(const PageGrid& grid, int viewWidth) {
  const int cell = MulDivRound(grid.metrics.W, grid.zoomPixelsPerInch, kTwipsPerInch) + kPageGap;
  // The width drops its leading gap before dividing.
  return Fit(viewWidth - kPageGap, cell, grid.pageCount);
}

int RowsThatFit(const PageGrid& grid, int viewHeight) {
  // Unlike the width, the height keeps its closing gap.
  const int cell = MulDivRound(grid.metrics.H, grid.zoomPixelsPerInch, kTwipsPerInch) + kPageGap;
  return Fit(viewHeight, cell, grid.pageCount);
}

int VisiblePageCount(const PageGrid& grid, QSize view) {
  const int shown = ColumnsThatFit(grid, view.width()) * RowsThatFit(grid, view.height());
  // Capped at the page count. Example: 3 columns × 2 rows with 4 pages gives 4.
  return std::min(shown, std::max(1, grid.pageCount));
}

QSize DocumentExtent(const PageGrid& grid, QSize view) {
  // PageToPixelX(W, 0) is one page width plus one gap. The extent is therefore columns × (page +
  // gap) plus the closing gap.
  return {ColumnsThatFit(grid, view.width()) * PageToPixelX(grid, grid.metrics.W, 0) + kPageGap,
          RowsThatFit(grid, view.height()) * PageToPixelY(grid, grid.metrics.H, 0) + kPageGap};
}

SheetRects SheetRectsAt(const PageGrid& grid, int column, int row) {
  const PageMetrics& m = grid.metrics;
  auto rect = [&](int left, int top, int right, int bottom) {
    return EdgeRect(PageToPixelX(grid, left, column), PageToPixelY(grid, top, row),
                    PageToPixelX(grid, right, column), PageToPixelY(grid, bottom, row));
  };
  // The sheet, then the sheet inset by the n borders, then inset by the m margins.
  return {rect(0, 0, m.W, m.H), rect(m.nL, m.nT, m.W - m.nR, m.H - m.nB),
          rect(m.mL, m.mT, m.W - m.mR, m.H - m.mB)};
}

int FitZoom(const PageMetrics& metrics, int screenDpi, int column, int row, QSize frameClient,
            int barsHeight) {
  // Setting zoomPixelsPerInch to the screen's dpi is the 100% zoom the needed sizes are measured
  // at.
  const PageGrid atFull{metrics, screenDpi, 1};
  const int availableWidth = frameClient.width() - kPageGap;
  const int availableHeight = frameClient.height() - barsHeight - kPageGap;
  const int neededWidth = PageToPixelX(atFull, metrics.W, column) + kPageGap;
  const int neededHeight = PageToPixelY(atFull, metrics.H, row) + kPageGap;
  // Percent is available × 100 / needed, rounded. It is -1 when needed is 0 or the result
  // overflows.
  const int byWidth = MulDiv(availableWidth, 100, neededWidth);
  const int byHeight = MulDiv(availableHeight, 100, neededHeight);
  return static_cast<unsigned>(byWidth) < static_cast<unsigned>(byHeight) ? byWidth : byHeight;
}

int FooterReserve(int dpiY) {
  // 200 at 72 per inch is scaled to dpiY. Example: dpiY 96 gives 19200/72 = 266.67, which rounds
  // to 267.
  return MulDiv(200, dpiY, 72);
}

}  // namespace credora::preview
