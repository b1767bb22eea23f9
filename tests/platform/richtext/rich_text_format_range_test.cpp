// Format range: measuring and drawing pages, alike on every device.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <string>
#include <vector>

#include "platform/rich_text.h"
#include "platform/rich_text_device.h"

namespace credora::platform {
namespace {

const CharFormat kTitle{"Tahoma", 270, true, true, 1};
const CharFormat kHeading{"Tahoma", 180, true, true, 1};
const CharFormat kBody{"Tahoma", 165, true, false, 1};

using FormatRangeTest = ::testing::Test;

// A document of mixed formats with long wrapping paragraphs, tabbed rows and rules.
void WriteStatement(RichText& text, int rows) {
  const int stops[] = {170, 230, 290, 350};
  text.setTabStops(stops);
  text.setCharFormat(kBody);
  text.appendText("        ");
  text.setCharFormat(kTitle);
  text.appendText("Cash Flow Statement / Due Check Sheet");
  text.setCharFormat(kBody);
  text.appendText("\r\n\r\n\r\n");
  text.setCharFormat(kHeading);
  text.appendText("Northern Branch Finance");
  text.setCharFormat(kBody);
  text.appendText(
      "\r\n\r\nI, the undersigned, declare that the particulars given above are truthfull "
      "and that I understand the terms of this loan, its installments and the dates "
      "on which they fall due, and that I have received the amount shown.\r\n");
  for (int row = 0; row < rows; ++row) {
    if (row % 17 == 0) {
      text.setCharFormat(kHeading);
      text.appendText("\t\t\t\t\t\t");
      text.setCharFormat(kBody);
      text.appendText("\r\n");
    }
    text.appendText("ACC" + std::to_string(100000 + row) + "\t" + std::to_string(row * 7) +
                    "\t 1234.56\t 102.88\t28022025\r\n");
  }
}

std::vector<int> MeasuredPages(RichText& text, CharRange range, const TwipRect& rect) {
  std::vector<int> starts;
  int position = range.start;
  const int end = range.end < 0 ? text.textLength() : range.end;
  while (position < end) {
    const int next = text.measure({position, range.end}, rect);
    if (next <= position) break;
    starts.push_back(position);
    position = next;
  }
  starts.push_back(position);
  return starts;
}

// Renders page after page with `draw` and returns where each page started.
template <typename Draw>
std::vector<int> RenderedPages(RichText& text, CharRange range, Draw draw) {
  std::vector<int> starts;
  int position = range.start;
  const int end = range.end < 0 ? text.textLength() : range.end;
  while (position < end) {
    const int next = draw(CharRange{position, range.end});
    if (next <= position) break;
    starts.push_back(position);
    position = next;
  }
  starts.push_back(position);
  return starts;
}

int DarkPixels(const QImage& image, const QRect& area) {
  int dark = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (qGray(image.pixel(x, y)) < 128) ++dark;
    }
  }
  return dark;
}

TEST_F(FormatRangeTest, MeasureAndRenderBreakAtTheSameCharactersOnEveryDevice) {
  RichText text;
  WriteStatement(text, 120);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());

  for (int width = 1800; width <= 9360; width += 420) {
    const int height = 2000 + (width * 7) % 5000;
    SCOPED_TRACE(testing::Message() << "width " << width << " height " << height);
    const TwipRect rect{0, 0, width, height};
    const std::vector<int> measured = MeasuredPages(text, {0, -1}, rect);
    ASSERT_GT(measured.size(), 2u);

    QImage screen(width / 15 + 2, height / 15 + 2, QImage::Format_RGB32);
    screen.setDotsPerMeterX(3780);  // 96 dots per inch
    screen.setDotsPerMeterY(3780);
    const auto onScreen = RenderedPages(text, {0, -1}, [&](CharRange range) {
      screen.fill(Qt::white);
      QPainter painter(&screen);
      return text.render(painter, range, rect);
    });
    EXPECT_EQ(onScreen, measured);

    const auto recorded = RenderedPages(text, {0, -1}, [&](CharRange range) {
      QPicture picture;
      QPainter painter(&picture);
      return text.render(painter, range, rect, kTwipsPerInch, kTwipsPerInch);
    });
    EXPECT_EQ(recorded, measured);

    QPdfWriter pdf(dir.filePath("pages.pdf"));
    pdf.setResolution(1200);
    pdf.setPageSize(QPageSize(QPageSize::Letter));
    QPainter pdfPainter(&pdf);
    bool first = true;
    const auto printed = RenderedPages(text, {0, -1}, [&](CharRange range) {
      if (!first) pdf.newPage();
      first = false;
      return text.render(pdfPainter, range, rect);
    });
    pdfPainter.end();
    EXPECT_EQ(printed, measured);
  }
}

// The lines of the text as Qt's own document layout lays them out: a copy of the whole text laid
// out at once in a column of the width, as the control did before it laid paragraphs out on
// demand.
struct ReferenceLine {
  int start;
  double top, bottom;
  QTextLine line;
  double paragraphTop;
};

struct ReferenceLayout {
  std::unique_ptr<QTextDocument> copy;
  std::vector<ReferenceLine> lines;
};

ReferenceLayout ReferenceLines(const RichText& text, int width) {
  ReferenceLayout reference;
  reference.copy.reset(text.document().clone());
  QTextDocument& copy = *reference.copy;
  copy.setDocumentMargin(0);
  copy.setUseDesignMetrics(true);
  copy.setDefaultTextOption(text.document().defaultTextOption());
  copy.setDefaultFont(text.document().defaultFont());
  copy.documentLayout()->setPaintDevice(&TwipDevice());
  copy.setTextWidth(width);
  copy.documentLayout()->blockBoundingRect(copy.lastBlock());
  for (QTextBlock block = copy.begin(); block.isValid(); block = block.next()) {
    const QTextLayout* layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      const double top = layout->position().y() + line.y();
      reference.lines.push_back({block.position() + line.textStart(), top, top + line.height(),
                                 line, layout->position().y()});
    }
  }
  return reference;
}

// Those lines taken into pages while they fit.
std::vector<int> ReferencePages(const std::vector<ReferenceLine>& lines, int height, int end) {
  std::vector<int> starts;
  std::size_t i = 0;
  while (i < lines.size()) {
    const std::size_t first = i;
    while (i < lines.size() && lines[i].bottom - lines[first].top <= height) ++i;
    if (i == first) break;
    starts.push_back(lines[first].start);
  }
  starts.push_back(i < lines.size() ? lines[i].start : end);
  return starts;
}

// Paragraphs of every kind the fast one-line path must get right or leave to Qt: rows, rules,
// empty and blank paragraphs, mixed formats, a paragraph that wraps, a word longer than the
// column, Latin-1 letters, a control character, trailing blanks and tabs past the column.
void WriteEveryKindOfParagraph(RichText& text) {
  WriteStatement(text, 150);
  text.setTabStops({});
  text.setCharFormat(kBody);
  text.appendText("\r\n    \r\n\t\t\r\n\r\n");
  text.appendText("Total\t:\t");
  text.setCharFormat(kTitle);
  text.appendText(" 12345.67");
  text.setCharFormat(kHeading);
  text.appendText("   \r\n");
  text.setCharFormat(kBody);
  text.appendText(std::string(140, '8') + "\r\n");
  text.appendText(
      "Stra\xdf"
      "e \xc9mile \xa3 5 \xbd\r\nbell\x07here\r\n");
  text.appendText("a\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\tb\r\n");
  text.setCharFormat(kTitle);
  text.appendText("\r\n");
  text.setCharFormat(kBody);
  for (int n = 1; n < 90; n += 7) text.appendText(std::string(n, 'W') + " end\r\n");
  text.appendText("last");
}

TEST_F(FormatRangeTest, PagesBreakWhereQtsOwnDocumentLayoutBreaksThem) {
  RichText text;
  WriteEveryKindOfParagraph(text);
  for (int width : {1800, 3000, 4700, 6200, 9360}) {
    const ReferenceLayout reference = ReferenceLines(text, width);
    const std::vector<ReferenceLine>& lines = reference.lines;
    ASSERT_GT(lines.size(), 150u);
    std::vector<int> heights = {320, 700, 1999, 5000};
    // Pages that end exactly at the bottom of a line, and a twip short of it: a line placed a
    // twip off anywhere above moves the break.
    for (std::size_t count : {7u, 37u, 140u}) {
      const auto exact = static_cast<int>(lines[count - 1].bottom - lines[0].top);
      ASSERT_EQ(exact, lines[count - 1].bottom - lines[0].top) << "lines on whole twips";
      heights.push_back(exact);
      heights.push_back(exact - 1);
    }
    for (int height : heights) {
      SCOPED_TRACE(testing::Message() << "width " << width << " height " << height);
      const TwipRect rect{0, 0, width, height};
      EXPECT_EQ(MeasuredPages(text, {0, -1}, rect),
                ReferencePages(lines, height, text.textLength()));
    }
  }
}

// The screen draws most lines from their glyph runs; the pixels must be those of Qt's own line
// drawing, at the zooms of the preview and at full size.
TEST_F(FormatRangeTest, PagesOnTheScreenLookExactlyAsQtDrawsTheirLines) {
  RichText text;
  WriteEveryKindOfParagraph(text);
  const TwipRect rect{0, 0, 6200, 5000};
  const ReferenceLayout reference = ReferenceLines(text, rect.width());
  const std::vector<int> pages = MeasuredPages(text, {0, -1}, rect);
  ASSERT_GT(pages.size(), 4u);
  for (double dotsPerInch : {24.0, 48.0, 96.0, 144.0}) {
    for (std::size_t page = 0; page + 1 < pages.size(); ++page) {
      SCOPED_TRACE(testing::Message() << dotsPerInch << " dpi, page " << page + 1);
      const QSize size(static_cast<int>(rect.width() * dotsPerInch / kTwipsPerInch) + 2,
                       static_cast<int>(rect.height() * dotsPerInch / kTwipsPerInch) + 2);
      QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
      drawn.fill(Qt::white);
      QPainter painter(&drawn);
      text.render(painter, {pages[page], pages[page + 1]}, rect, dotsPerInch, dotsPerInch);
      painter.end();

      QImage expected(size, QImage::Format_ARGB32_Premultiplied);
      expected.fill(Qt::white);
      painter.begin(&expected);
      painter.scale(dotsPerInch / kTwipsPerInch, dotsPerInch / kTwipsPerInch);
      painter.setPen(Qt::black);
      double pageTop = -1;
      for (const ReferenceLine& line : reference.lines) {
        if (line.start < pages[page] || line.start >= pages[page + 1]) continue;
        if (pageTop < 0) pageTop = line.top;
        line.line.draw(&painter, QPointF(0, line.paragraphTop - pageTop));
      }
      painter.end();
      EXPECT_TRUE(drawn == expected);
    }
  }
}

// Pages prepared ahead (laid out and shaped while the window waits) draw the pixels of pages
// drawn straight away, and paginate the same.
TEST_F(FormatRangeTest, PagesPreparedAheadDrawAsPagesDrawnStraightAway) {
  RichText straight;
  RichText prepared;
  WriteEveryKindOfParagraph(straight);
  WriteEveryKindOfParagraph(prepared);
  const TwipRect rect{0, 0, 6200, 5000};
  const std::vector<int> pages = MeasuredPages(straight, {0, -1}, rect);
  ASSERT_GT(pages.size(), 4u);
  for (std::size_t page = 0; page + 1 < pages.size(); ++page) {
    prepared.prepare({pages[page], pages[page + 1]}, rect);
  }
  EXPECT_EQ(MeasuredPages(prepared, {0, -1}, rect), pages);
  for (double dotsPerInch : {24.0, 96.0}) {
    for (std::size_t page = 0; page + 1 < pages.size(); ++page) {
      SCOPED_TRACE(testing::Message() << dotsPerInch << " dpi, page " << page + 1);
      const QSize size(static_cast<int>(rect.width() * dotsPerInch / kTwipsPerInch) + 2,
                       static_cast<int>(rect.height() * dotsPerInch / kTwipsPerInch) + 2);
      QImage images[2] = {QImage(size, QImage::Format_ARGB32_Premultiplied),
                          QImage(size, QImage::Format_ARGB32_Premultiplied)};
      RichText* texts[2] = {&straight, &prepared};
      for (int i = 0; i < 2; ++i) {
        images[i].fill(Qt::white);
        QPainter painter(&images[i]);
        texts[i]->render(painter, {pages[page], pages[page + 1]}, rect, dotsPerInch, dotsPerInch);
      }
      EXPECT_TRUE(images[0] == images[1]);
    }
  }
}

TEST_F(FormatRangeTest, PagesFollowEachOtherWithoutGapOrOverlapAndEachPageFits) {
  RichText text;
  WriteStatement(text, 400);
  const TwipRect rect{0, 0, 9360, 13680 - 267};
  const std::vector<int> pages = MeasuredPages(text, {0, -1}, rect);
  ASSERT_GE(pages.size(), 3u);
  EXPECT_EQ(pages.front(), 0);
  EXPECT_EQ(pages.back(), text.textLength());
  for (std::size_t i = 1; i < pages.size(); ++i) EXPECT_LT(pages[i - 1], pages[i]);

  // A page ends where the next line would no longer fit: one line more than a page holds
  // does not fit into the page's height.
  const int firstPage = pages[1] - pages[0];
  EXPECT_EQ(text.measure({0, pages[1] + 1}, rect), pages[1]);
  EXPECT_GT(firstPage, 0);
}

TEST_F(FormatRangeTest, MeasuringMakesProgressOnlyWhenALineFits) {
  RichText text;
  WriteStatement(text, 3);
  struct Case {
    const char* name;
    CharRange range;
    TwipRect rect;
    bool progress;
  };
  const Case cases[] = {
      {"whole text, a page", {0, -1}, {0, 0, 9360, 13680}, true},
      {"rectangle lower than a line", {0, -1}, {0, 0, 9360, 100}, false},
      {"rectangle of no height", {0, -1}, {0, 0, 9360, 0}, false},
      {"rectangle of no width", {0, -1}, {0, 0, 0, 13680}, false},
      {"empty range", {5, 5}, {0, 0, 9360, 13680}, false},
      {"range starting at the end", {text.textLength(), -1}, {0, 0, 9360, 13680}, false},
      {"offset rectangle", {0, -1}, {1440, 1080, 10800, 14760}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int start = c.range.start;
    const int result = text.measure(c.range, c.rect);
    if (c.progress) {
      EXPECT_GT(result, start);
    } else {
      EXPECT_EQ(result, start);
    }
  }
}

TEST_F(FormatRangeTest, AnEmptyDocumentMeasuresAndRendersNothing) {
  RichText text;
  EXPECT_EQ(text.measure({0, -1}, {0, 0, 9360, 13680}), 0);
  QImage image(100, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  EXPECT_EQ(text.render(painter, {0, -1}, {0, 0, 9360, 13680}), 0);
  painter.end();
  EXPECT_EQ(DarkPixels(image, image.rect()), 0);
}

TEST_F(FormatRangeTest, APartOfTheTextStartsItsFirstPageAtItsFirstCharacter) {
  RichText text;
  WriteStatement(text, 300);
  const int start = 500;  // inside a row
  const int end = text.textLength() - 700;
  const TwipRect rect{0, 0, 9360, 6000};
  const std::vector<int> pages = MeasuredPages(text, {start, end}, rect);
  ASSERT_GE(pages.size(), 3u);
  EXPECT_EQ(pages.front(), start);
  EXPECT_EQ(pages.back(), end);

  // The part's first row starts a line of its own, so the part's first page holds at least as
  // much as a page of the whole text starting at the next row would.
  QImage image(9360 / 15, 6000 / 15, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  EXPECT_EQ(text.render(painter, {start, end}, rect), pages[1]);
  painter.end();
  EXPECT_GT(DarkPixels(image, QRect(0, 0, 60, 14)), 0);  // text at the very first line
}

TEST_F(FormatRangeTest, RenderDrawsOnlyInsideTheRectangleAndOnlyTheFittingLines) {
  RichText text;
  WriteStatement(text, 200);
  QImage image(700, 900, QImage::Format_RGB32);
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  image.fill(Qt::white);
  const TwipRect rect{1500, 1500, 9000, 9000};  // 100..600 x 100..600 pixels
  QPainter painter(&image);
  const int next = text.render(painter, {0, -1}, rect);
  painter.end();
  EXPECT_EQ(next, text.measure({0, -1}, rect));
  EXPECT_GT(DarkPixels(image, QRect(100, 100, 500, 500)), 1000);
  EXPECT_EQ(DarkPixels(image, QRect(0, 0, 700, 98)), 0);
  EXPECT_EQ(DarkPixels(image, QRect(0, 602, 700, 298)), 0);
}

TEST_F(FormatRangeTest, UnderlinedTabsAreDrawnAsARule) {
  RichText text;
  text.setCharFormat(kHeading);
  text.appendText("\t\t\t\t\t\t\t\t\t\t");  // ten tabs at the default stops: 7800 twips
  text.setCharFormat(kBody);
  text.appendText("\r\n");
  QImage image(600, 40, QImage::Format_RGB32);
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  image.fill(Qt::white);
  QPainter painter(&image);
  text.render(painter, {0, -1}, {0, 0, 9000, 600});
  painter.end();

  // Some row carries an unbroken dark line from the left edge to the tenth stop (520 px).
  int longest = 0;
  for (int y = 0; y < image.height(); ++y) {
    int run = 0;
    for (int x = 0; x < image.width(); ++x) {
      run = qGray(image.pixel(x, y)) < 160 ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  }
  EXPECT_GE(longest, 518);
  EXPECT_LE(longest, 522);
}

TEST_F(FormatRangeTest, ReleasedOrChangedTextIsLaidOutAnew) {
  RichText text;
  WriteStatement(text, 60);
  const TwipRect rect{0, 0, 9360, 4000};
  const std::vector<int> before = MeasuredPages(text, {0, -1}, rect);
  text.releaseLayout();
  EXPECT_EQ(MeasuredPages(text, {0, -1}, rect), before);

  text.appendText("one more row\r\n");
  const std::vector<int> after = MeasuredPages(text, {0, -1}, rect);
  EXPECT_EQ(after.back(), text.textLength());
  EXPECT_GE(after.size(), before.size());

  // A narrower column wraps the long paragraph onto more lines, so pages hold less.
  const std::vector<int> narrow = MeasuredPages(text, {0, -1}, {0, 0, 2000, 4000});
  EXPECT_GT(narrow.size(), after.size());
  EXPECT_EQ(MeasuredPages(text, {0, -1}, rect), after);
}

}  // namespace
}  // namespace credora::platform
