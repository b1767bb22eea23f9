// Where pages stand in the preview: shown pages form a grid, row by row, each page preceded by
// a gap of 16 pixels to its left and above it, the grid closed by a further gap of 16.
#pragma once

#include <QRect>
#include <QSize>

#include "preview/printer_setup.h"

namespace credora::preview {

inline constexpr int kPageGap = 16;  // pixels

// What the grid depends on.
struct PageGrid {
  PageMetrics metrics;
  int zoomPixelsPerInch = 0;  // screen pixels per inch at the current zoom
  int pageCount = 1;
};

// round(screen dots per inch · zoom / 100).
int ZoomPixelsPerInch(int screenDpi, int zoomPercent);

// Grid pixel of x twips across the page in column `column`, and of y twips down the page in
// row `row` (both from 0), before scrolling.
int PageToPixelX(const PageGrid& grid, int x, int column);
int PageToPixelY(const PageGrid& grid, int y, int row);

// Page columns and rows the view's client area takes, counting a column or row of which more
// than half fits; at least 1, at most the page count.
int ColumnsThatFit(const PageGrid& grid, int viewWidth);
int RowsThatFit(const PageGrid& grid, int viewHeight);
int VisiblePageCount(const PageGrid& grid, QSize view);

// The size of the whole grid for a view of this size.
QSize DocumentExtent(const PageGrid& grid, QSize view);

// The three rectangles of a page sheet in grid pixels.
struct SheetRects {
  QRect sheet;      // the paper
  QRect printable;  // inside the printer's unprintable borders
  QRect textBlock;  // inside the margins
};
SheetRects SheetRectsAt(const PageGrid& grid, int column, int row);

// The zoom in percent at which column + 1 columns and row + 1 rows of pages fit into the
// frame's client area less its two bars. A tiny frame gives a zoom of 0 or less on one axis;
// the comparison is unsigned, so the other axis decides then.
int FitZoom(const PageMetrics& metrics, int screenDpi, int column, int row, QSize frameClient,
            int barsHeight);

// Twips kept free at the foot of each page for the page number: MulDiv(200, dpiY, 72).
int FooterReserve(int dpiY);

// A rectangle from its edges, right and bottom exclusive.
inline QRect EdgeRect(int left, int top, int right, int bottom) {
  return QRect(left, top, right - left, bottom - top);
}

}  // namespace credora::preview
