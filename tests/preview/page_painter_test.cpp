// Page sheets and pages as the preview paints them.
#include "preview/page_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPicture>

#include "preview/preview_state.h"
#include "tests/preview/document_fixture.h"
#include "tests/support/review_directory.h"

namespace credora::preview {
namespace {

using fixture::LetterMetrics;
using fixture::WriteRows;

const QColor kFace(200, 200, 200);

using PagePainterTest = ::testing::Test;

QImage Blank(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(kFace);
  return image;
}

int DarkPixels(const QImage& image, const QRect& area) {
  int dark = 0;
  const QRect clipped = area & image.rect();
  for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
    for (int x = clipped.left(); x <= clipped.right(); ++x) {
      if (qGray(image.pixel(x, y)) < 128) ++dark;
    }
  }
  return dark;
}

TEST_F(PagePainterTest, SheetHasTextBlockBandsFrameAndShadow) {
  PageMetrics m = LetterMetrics();
  m.nL = m.nT = m.nR = m.nB = 360;  // quarter-inch unprintable borders
  const PageGrid grid{m, 96, 1};
  QImage image = Blank({900, 1150});
  QPainter painter(&image);
  const QRect textBlock = DrawPageSheet(painter, grid, 0, 0);
  painter.end();

  EXPECT_EQ(textBlock, QRect(112, 88, 624, 912));
  // Sheet 16..832 x 16..1072; printable band from 24 px in; text block from 96/72 px in.
  struct Probe {
    const char* name;
    QPoint at;
    QColor colour;
  };
  const Probe probes[] = {
      {"text block", {400, 500}, Qt::white},
      {"text block's grown edge", {111, 500}, Qt::white},
      {"printable band", {80, 500}, kPrintableBand},
      {"unprintable band", {30, 500}, kUnprintableBand},
      {"frame, left", {15, 500}, Qt::black},
      {"frame, top", {400, 15}, Qt::black},
      {"frame, right", {832, 500}, Qt::black},
      {"frame, bottom", {400, 1072}, Qt::black},
      {"shadow right", {834, 500}, Qt::black},
      {"shadow below", {400, 1074}, Qt::black},
      {"shadow's corner", {834, 1074}, Qt::black},
      {"beside the shadow's top", {834, 16}, kFace},
      {"past the shadow", {835, 500}, kFace},
      {"gap before the sheet", {10, 10}, kFace},
  };
  for (const Probe& probe : probes) {
    SCOPED_TRACE(probe.name);
    EXPECT_EQ(QColor(image.pixel(probe.at)), probe.colour);
  }
}

TEST_F(PagePainterTest, MarginsInsideTheUnprintableBorderAreCoveredByIt) {
  PageMetrics m = LetterMetrics();
  m.nL = 2160;  // 1.5 in, wider than the 1 in margin
  const PageGrid grid{m, 96, 1};
  QImage image = Blank({900, 1150});
  QPainter painter(&image);
  DrawPageSheet(painter, grid, 0, 0);
  painter.end();
  EXPECT_EQ(QColor(image.pixel(16 + 120, 500)), kUnprintableBand);  // inside the text block
  EXPECT_EQ(QColor(image.pixel(16 + 150, 500)), Qt::white);
}

PreviewState StateFor(platform::RichText& text, int zoom, bool pageNumbers, int first, int last) {
  PreviewState state;
  state.metrics = LetterMetrics();
  state.screenDpi = 96;
  state.zoomPercent = zoom;
  state.zoomPixelsPerInch = ZoomPixelsPerInch(96, zoom);
  state.pageNumbers = pageNumbers;
  state.pagination = Paginate(text, state.metrics, false, pageNumbers, 96);
  state.firstShownPage = first;
  state.lastShownPage = last;
  return state;
}

QImage Paint(platform::RichText& text, const PreviewState& state, QSize client,
             QPoint scroll = {}) {
  QImage image = Blank(client);
  QPainter painter(&image);
  PaintPages(painter, image.rect(), client, scroll, text, state, kFace);
  return image;
}

TEST_F(PagePainterTest, OnePageAtFullSizeWithItsFooter) {
  platform::RichText text;
  WriteRows(text, 150);
  const PreviewState state = StateFor(text, 100, true, 1, 1);
  ASSERT_GT(state.pagination.pageCount, 2);
  const QImage image = Paint(text, state, {900, 1150});
  image.save(test::ReviewFile("preview-page-100.png"));

  const QRect textBlock(112, 88, 624, 912);
  const QRect footer(textBlock.left(), textBlock.bottom() - 14, textBlock.width(), 15);
  EXPECT_GT(DarkPixels(image, textBlock.adjusted(0, 0, 0, -20)), 5000);
  EXPECT_GT(DarkPixels(image, footer), 100);
  // The footer is centred: as much of it left of the middle as right of it, roughly.
  const int left = DarkPixels(image, footer.adjusted(0, 0, -footer.width() / 2, 0));
  const int right = DarkPixels(image, footer.adjusted(footer.width() / 2, 0, 0, 0));
  EXPECT_NEAR(left, right, (left + right) / 5);
  // Nothing drawn into the margins.
  EXPECT_EQ(DarkPixels(image, QRect(17, 17, 94, 1000)), 0);
}

TEST_F(PagePainterTest, WithoutPageNumbersThereIsNoFooter) {
  platform::RichText text;
  WriteRows(text, 3);  // a short page: the foot of the text block stays empty
  const PreviewState state = StateFor(text, 100, false, 1, 1);
  const QImage image = Paint(text, state, {900, 1150});
  EXPECT_EQ(DarkPixels(image, QRect(112, 980, 624, 20)), 0);
  const PreviewState numbered = StateFor(text, 100, true, 1, 1);
  EXPECT_GT(DarkPixels(Paint(text, numbered, {900, 1150}), QRect(112, 980, 624, 20)), 50);
}

TEST_F(PagePainterTest, AnEmptyDocumentShowsOneEmptySheetNumberedOneOfOne) {
  platform::RichText text;
  const PreviewState state = StateFor(text, 100, true, 1, 1);
  EXPECT_EQ(state.pagination.pageCount, 1);
  const QImage image = Paint(text, state, {900, 1150});
  EXPECT_EQ(DarkPixels(image, QRect(112, 88, 624, 880)), 0);
  EXPECT_GT(DarkPixels(image, QRect(112, 985, 624, 15)), 50);
  EXPECT_EQ(PageFooterText(1, 1), "-- Page 1 of 1 --");
}

TEST_F(PagePainterTest, TheRecordingPlayedBackAtFullSizeLooksLikeDirectDrawing) {
  platform::RichText text;
  WriteRows(text, 60);
  const PageMetrics m = LetterMetrics();
  const Pagination pagination = Paginate(text, m, false, false, 96);
  QPicture picture;
  RecordPage(picture, text, pagination, 1, m, false, 96);

  QImage played = Blank({624, 912});
  {
    QPainter painter(&played);
    painter.scale(96.0 / 1440, 96.0 / 1440);
    painter.drawPicture(0, 0, picture);
  }
  QImage direct = Blank({624, 912});
  {
    QPainter painter(&direct);
    text.render(painter, pagination.pageRange(1), {0, 0, m.textWidth(), m.textHeight()}, 96, 96);
  }
  int differing = 0;
  for (int y = 0; y < direct.height(); ++y) {
    for (int x = 0; x < direct.width(); ++x) differing += direct.pixel(x, y) != played.pixel(x, y);
  }
  EXPECT_LT(differing, direct.width() * direct.height() / 1000);
  EXPECT_GT(DarkPixels(direct, direct.rect()), 1000);
}

// The page view draws each page straight into its buffer; the pixels must be those of the page
// recorded at 100% and played back stretched onto its sheet, at every zoom.
TEST_F(PagePainterTest, PagesDrawnStraightLookExactlyLikeTheirRecordingsStretched) {
  platform::RichText text;
  WriteRows(text, 150);
  for (int zoom : {25, 50, 75, 100, 150}) {
    SCOPED_TRACE(::testing::Message() << zoom << "%");
    const PreviewState state = StateFor(text, zoom, true, 2, 2);
    const QSize client(1300, 1700);
    const QImage painted = Paint(text, state, client);

    QImage recorded = Blank(client);
    QPainter painter(&recorded);
    const QRect textBlock = DrawPageSheet(painter, state.grid(), 0, 0);
    QPicture picture;
    RecordPage(picture, text, state.pagination, 2, state.metrics, true, 96);
    painter.translate(textBlock.topLeft());
    painter.scale(static_cast<double>(textBlock.width()) / state.metrics.textWidth(),
                  static_cast<double>(textBlock.height()) / state.metrics.textHeight());
    painter.drawPicture(0, 0, picture);
    painter.end();

    EXPECT_GT(DarkPixels(painted, textBlock), 100);
    EXPECT_TRUE(painted == recorded);
  }
}

TEST_F(PagePainterTest, ManySmallPagesStandInTheGridUpToTheLastShownPage) {
  platform::RichText text;
  WriteRows(text, 1400);
  PreviewState state = StateFor(text, 25, true, 1, 1);
  ASSERT_GE(state.pagination.pageCount, 20);
  const QSize client(1000, 700);  // 4 columns and 2 rows at 25%
  state.lastShownPage = VisiblePageCount(state.grid(), client);
  EXPECT_EQ(state.lastShownPage, 8);
  const QImage image = Paint(text, state, client);
  image.save(test::ReviewFile("preview-pages-25.png"));
  const PageGrid grid = state.grid();
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 4; ++column) {
      SCOPED_TRACE(::testing::Message() << column << "," << row);
      const QRect sheet = SheetRectsAt(grid, column, row).sheet;
      EXPECT_EQ(QColor(image.pixel(sheet.topLeft() - QPoint(1, 1))), Qt::black);
      EXPECT_GT(DarkPixels(image, SheetRectsAt(grid, column, row).textBlock), 200);
    }
  }

  // Shown from page 5 with the last page 6, only two sheets are drawn.
  state.firstShownPage = 5;
  state.lastShownPage = 6;
  const QImage two = Paint(text, state, client);
  EXPECT_EQ(QColor(two.pixel(SheetRectsAt(grid, 1, 0).sheet.center())), Qt::white);
  EXPECT_EQ(QColor(two.pixel(SheetRectsAt(grid, 2, 0).sheet.center())), kFace);
}

// With a budget, a paint that has spent it leaves the pages still to be laid out as bare
// sheets; the paints after it fill them in, and the last looks exactly like one whole paint.
// Also for a selection that starts inside a line, whose pages are laid out apart from the text.
TEST_F(PagePainterTest, APaintOverItsBudgetLeavesSheetsThatTheNextPaintsFillIn) {
  for (const bool selection : {false, true}) {
    SCOPED_TRACE(selection ? "a selection starting inside a line" : "the whole text");
    platform::RichText text;
    platform::RichText fresh;
    for (platform::RichText* each : {&text, &fresh}) {
      WriteRows(*each, 1400);
      if (selection) each->setSelection(5, each->textLength() - 40);
    }
    PreviewState state = StateFor(text, 25, true, 1, 1);
    state.pagination = Paginate(text, state.metrics, selection, true, 96);
    const QSize client(1000, 700);  // 4 columns and 2 rows at 25%
    state.lastShownPage = VisiblePageCount(state.grid(), client);
    ASSERT_EQ(state.lastShownPage, 8);
    const PageGrid grid = state.grid();

    QImage image = Blank(client);
    QPainter painter(&image);
    EXPECT_FALSE(PaintPages(painter, image.rect(), client, {}, text, state, kFace, 1));
    painter.end();
    EXPECT_GT(DarkPixels(image, SheetRectsAt(grid, 0, 0).textBlock), 200) << "the first page";
    EXPECT_EQ(DarkPixels(image, SheetRectsAt(grid, 3, 1).textBlock), 0) << "the last: a sheet";
    EXPECT_EQ(QColor(image.pixel(SheetRectsAt(grid, 3, 1).sheet.topLeft() - QPoint(1, 1))),
              Qt::black)
        << "its sheet is drawn";

    // Every paint lays out at least one more page: eight paints at the most in all.
    bool whole = false;
    for (int paints = 1; !whole && paints < 8; ++paints) {
      painter.begin(&image);
      whole = PaintPages(painter, image.rect(), client, {}, text, state, kFace, 1);
      painter.end();
    }
    EXPECT_TRUE(whole);
    EXPECT_TRUE(image == Paint(fresh, state, client));
  }
}

TEST_F(PagePainterTest, ScrollingMovesTheGrid) {
  platform::RichText text;
  WriteRows(text, 100);
  const PreviewState state = StateFor(text, 100, true, 1, 1);
  const QImage image = Paint(text, state, {400, 400}, {100, 50});
  // The sheet's left frame at grid x 15 is scrolled out; its top frame is now at y 15 - 50.
  EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(kPrintableBand));
  EXPECT_EQ(QColor(image.pixel(200, 200)).rgb() != kFace.rgb(), true);
}

}  // namespace
}  // namespace credora::preview
