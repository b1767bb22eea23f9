#include "platform/rich_text_lines.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "platform/rich_text.h"
#include "platform/rich_text_device.h"

// Qt scales tab positions by the layout device's resolution over this one; it is exported by
// Qt GUI but not declared in a public header.
Q_GUI_EXPORT int qt_defaultDpiY();

namespace credora::platform {

namespace {

// The generous part of the width bound: every character may be this share of the font's height
// wider than its advance (kerning, bearings, rounding), and the line needs a whole height to
// spare. A paragraph that fails the bound is simply laid out by Qt.
constexpr double kSlackPerCharacter = 0.1;
constexpr double kSlackPerLine = 1.0;

// Drawn paragraphs that keep what drawing them again needs: more than a screenful of pages at
// the smallest zoom, so that repainting shapes only the pages that come into view. Drawing
// more (paging through or printing a long document) drops the oldest on the way, a few at a
// time, so that no one frame pays for dropping thousands.
constexpr std::size_t kDrawnParagraphsKept = 16384;
constexpr std::size_t kDrawnParagraphsDroppedAtOnce = 256;

double TwipsOfQtTabPosition(double position) {
  return position * kTwipsPerInch / qt_defaultDpiY();
}

// Lays the paragraph out as Qt's document layout does (the document's text option with the
// paragraph's tab stops, lines one under the other from the paragraph's top) and returns its
// height. Only a paragraph about to be drawn keeps its shaped text.
double LayOutParagraph(const QTextDocument& document, const QTextBlock& block, int width,
                       bool keepShaped) {
  QTextLayout* layout = block.layout();
  QTextOption option = document.defaultTextOption();
  option.setTabs(block.blockFormat().tabPositions());
  layout->setTextOption(option);
  layout->setCacheEnabled(keepShaped);
  layout->beginLayout();
  double y = 0;
  for (;;) {
    QTextLine line = layout->createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    line.setPosition(QPointF(0, y));
    y += line.height();
  }
  layout->endLayout();
  return y;
}

}  // namespace

TwipDocumentLayout::TwipDocumentLayout(QTextDocument* document)
    : QAbstractTextDocumentLayout(document) {
  setPaintDevice(&TwipDevice());
}

void TwipDocumentLayout::documentChanged(int from, int, int charsAdded) {
  const QTextDocument* changed = document();
  const QTextBlock last = changed->findBlock(from + charsAdded);
  for (QTextBlock block = changed->findBlock(from); block.isValid(); block = block.next()) {
    block.clearLayout();
    if (block == last) break;
  }
}

void UseTwipLayout(QTextDocument& document) {
  document.setDocumentLayout(new TwipDocumentLayout(&document));
}

// Advances of the Latin-1 characters in one character format, in twips; negative for a
// character the format's font does not draw itself (a control character, or one taken from
// another font), which leaves its paragraph to Qt.
struct LineTable::CharWidths {
  std::array<double, 256> advance{};
  double slack = 0;   // per character
  double height = 0;  // of the font's line
};

// A paragraph format's tab stops in twips; not usable when a stop is other than a left stop.
struct LineTable::Stops {
  std::vector<double> stops;
  double interval = 0;
  bool usable = true;

  double next(double x) const {
    for (double stop : stops) {
      if (stop > x) return stop;
    }
    return (std::floor(x / interval) + 1) * interval;
  }
};

LineTable::LineTable(QTextDocument& document, int width, int origin)
    : document_(document), width_(width), origin_(origin), next_(document.begin()) {}

LineTable::~LineTable() {
  dropDrawn(0);
}

void LineTable::coverPosition(int position) {
  while (next_.isValid() && (lines_.empty() || lines_.back().start < position)) layOutNext();
}

void LineTable::coverLines(std::size_t count) {
  while (next_.isValid() && lines_.size() <= count) layOutNext();
}

const LineTable::CharWidths& LineTable::widthsOf(int formatIndex) {
  if (formatIndex >= 0 && static_cast<std::size_t>(formatIndex) < widths_.size() &&
      widths_[formatIndex]) {
    return *widths_[formatIndex];
  }
  if (static_cast<std::size_t>(formatIndex) >= widths_.size()) widths_.resize(formatIndex + 1);
  auto widths = std::make_unique<CharWidths>();
  const QTextCharFormat format = document_.allFormats().value(formatIndex).toCharFormat();
  const QFont font = format.font().resolve(document_.defaultFont());
  const QFontMetricsF metrics(font, &TwipDevice());
  widths->height = metrics.height();
  widths->slack = kSlackPerCharacter * widths->height;
  for (int c = 0; c < 256; ++c) {
    const QChar ch(c);
    const bool plain = ch.isPrint() && ch != QChar(0xAD) && metrics.inFont(ch);
    widths->advance[c] = plain ? metrics.horizontalAdvance(ch) : -1.0;
  }
  widths_[formatIndex] = std::move(widths);
  return *widths_[formatIndex];
}

const LineTable::Stops& LineTable::stopsOf(const QTextBlock& block) {
  std::unique_ptr<Stops>& stops = stops_[block.blockFormatIndex()];
  if (!stops) {
    stops = std::make_unique<Stops>();
    for (const QTextOption::Tab& tab : block.blockFormat().tabPositions()) {
      if (tab.type != QTextOption::LeftTab) stops->usable = false;
      stops->stops.push_back(TwipsOfQtTabPosition(tab.position));
    }
    std::sort(stops->stops.begin(), stops->stops.end());
    stops->interval = TwipsOfQtTabPosition(document_.defaultTextOption().tabStopDistance());
    if (!(stops->interval > 0)) stops->usable = false;
  }
  return *stops;
}

// Counts the paragraph's width from above and, when it certainly fits on one line, leaves the
// paragraph's formats in key_.
bool LineTable::fitsOneLine(const QTextBlock& block, const QString& text) {
  const Stops& stops = stopsOf(block);
  if (!stops.usable) return false;
  key_.clear();
  key_.push_back(block.blockFormatIndex());
  key_.push_back(block.charFormatIndex());
  const int blockStart = block.position();
  double x = 0;
  double spare = 0;
  for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment fragment = it.fragment();
    const CharWidths& widths = widthsOf(fragment.charFormatIndex());
    spare = std::max(spare, kSlackPerLine * widths.height);
    const int from = fragment.position() - blockStart;
    const int to = std::min<int>(from + fragment.length(), static_cast<int>(text.size()));
    bool blank = true;
    for (int i = from; i < to; ++i) {
      const char16_t c = text[i].unicode();
      if (c == u'\t') {
        x = stops.next(x + widths.slack);
        continue;
      }
      if (c > 0xFF || widths.advance[c] < 0) return false;
      if (c != u' ') blank = false;
      x += widths.advance[c] + widths.slack;
    }
    key_.push_back(fragment.charFormatIndex());
    key_.push_back(blank ? 1 : 0);
  }
  if (text.isEmpty()) spare = kSlackPerLine * widthsOf(block.charFormatIndex()).height;
  return x + spare <= width_;
}

void LineTable::layOutNext() {
  QTextBlock block = next_;
  next_ = block.next();
  const int number = nextNumber_++;
  const int start = origin_ + block.position();
  const double top = nextTop_;

  const bool oneLine = fitsOneLine(block, block.text());
  if (oneLine) {
    const auto known = oneLineHeights_.find(key_);
    if (known != oneLineHeights_.end()) {
      lines_.push_back({start, top, top + known->second, top, number, 0});
      nextTop_ = top + known->second;
      return;
    }
  }

  const double height = LayOutParagraph(document_, block, width_, false);
  const QTextLayout* layout = block.layout();
  for (int i = 0; i < layout->lineCount(); ++i) {
    const QTextLine line = layout->lineAt(i);
    lines_.push_back(
        {start + line.textStart(), top + line.y(), top + line.y() + line.height(), top, number, i});
  }
  if (oneLine && layout->lineCount() == 1) oneLineHeights_.emplace(key_, height);
  // Measured only: the lines go again, so that a long document does not keep one layout per
  // paragraph; a paragraph is laid out anew when it is drawn.
  block.clearLayout();
  nextTop_ = top + height;
}

// What a drawn paragraph keeps: for the screen, when its text is plain, its glyph runs line by
// line; otherwise (and for recordings and printers) its Qt layout, in the paragraph itself.
struct LineTable::Drawn {
  bool plain = true;
  bool hasRuns = false;
  std::vector<QList<QGlyphRun>> lines;
};

namespace {

// Text that glyph runs draw exactly as Qt's line drawing does: no lines through or under it
// (Qt draws those across tabs, which have no glyphs) and no colours of its own.
bool DrawnByGlyphRuns(const QTextCharFormat& format) {
  return format.underlineStyle() == QTextCharFormat::NoUnderline && !format.fontUnderline() &&
         !format.fontOverline() && !format.fontStrikeOut() &&
         !format.hasProperty(QTextFormat::ForegroundBrush) &&
         !format.hasProperty(QTextFormat::BackgroundBrush) &&
         !format.hasProperty(QTextFormat::TextOutline);
}

}  // namespace

LineTable::Drawn& LineTable::drawn(int blockNumber) {
  if (static_cast<std::size_t>(blockNumber) >= drawnParagraphs_.size()) {
    drawnParagraphs_.resize(blockNumber + 1);
  }
  if (drawnParagraphs_[blockNumber]) return *drawnParagraphs_[blockNumber];
  if (drawnOrder_.size() >= kDrawnParagraphsKept + kDrawnParagraphsDroppedAtOnce) {
    dropDrawn(kDrawnParagraphsKept);
  }

  auto kept = std::make_unique<Drawn>();
  const QTextBlock block = document_.findBlockByNumber(blockNumber);
  for (QTextBlock::iterator it = block.begin(); !it.atEnd() && kept->plain; ++it) {
    kept->plain = DrawnByGlyphRuns(it.fragment().charFormat());
  }
  drawnOrder_.push_back(blockNumber);
  drawnParagraphs_[blockNumber] = std::move(kept);
  return *drawnParagraphs_[blockNumber];
}

void LineTable::draw(QPainter& painter, const TextLine& line, QPointF paragraphTop) {
  Drawn& paragraph = drawn(line.block);
  QTextBlock block = document_.findBlockByNumber(line.block);
  const QPaintEngine* engine = painter.paintEngine();
  if (paragraph.plain && engine && engine->type() == QPaintEngine::Raster) {
    shapeRuns(paragraph, block);
    if (static_cast<std::size_t>(line.index) >= paragraph.lines.size()) return;
    for (const QGlyphRun& run : paragraph.lines[line.index]) {
      painter.drawGlyphRun(paragraphTop, run);
    }
    return;
  }
  const QTextLayout* layout = block.layout();
  if (layout->lineCount() == 0 || layout->lineAt(0).width() != width_) {
    LayOutParagraph(document_, block, width_, true);
  }
  if (line.index < layout->lineCount()) layout->lineAt(line.index).draw(&painter, paragraphTop);
}

void LineTable::shapeRuns(Drawn& paragraph, QTextBlock& block) {
  if (paragraph.hasRuns) return;
  // Shaped once: the glyph runs are taken from the shaped text the layout keeps.
  LayOutParagraph(document_, block, width_, true);
  const QTextLayout* layout = block.layout();
  paragraph.lines.reserve(static_cast<std::size_t>(layout->lineCount()));
  for (int i = 0; i < layout->lineCount(); ++i) {
    paragraph.lines.push_back(layout->lineAt(i).glyphRuns());
  }
  paragraph.hasRuns = true;
  block.clearLayout();
}

void LineTable::prepare(const TextLine& line) {
  Drawn& paragraph = drawn(line.block);
  QTextBlock block = document_.findBlockByNumber(line.block);
  if (paragraph.plain) {
    shapeRuns(paragraph, block);
    return;
  }
  const QTextLayout* layout = block.layout();
  if (layout->lineCount() == 0 || layout->lineAt(0).width() != width_) {
    LayOutParagraph(document_, block, width_, true);
  }
}

bool LineTable::isPrepared(const TextLine& line) const {
  const auto number = static_cast<std::size_t>(line.block);
  if (number >= drawnParagraphs_.size() || !drawnParagraphs_[number]) return false;
  const Drawn& paragraph = *drawnParagraphs_[number];
  if (paragraph.plain) return paragraph.hasRuns;
  const QTextLayout* layout = document_.findBlockByNumber(line.block).layout();
  return layout->lineCount() > 0 && layout->lineAt(0).width() == width_;
}

void LineTable::trimDrawn() {
  dropDrawn(kDrawnParagraphsKept);
}

void LineTable::dropDrawn(std::size_t keep) {
  if (drawnOrder_.size() <= keep) return;
  const auto dropped = drawnOrder_.begin() + static_cast<std::ptrdiff_t>(drawnOrder_.size() - keep);
  for (auto it = drawnOrder_.begin(); it != dropped; ++it) {
    QTextBlock block = document_.findBlockByNumber(*it);
    if (block.isValid()) block.clearLayout();
    drawnParagraphs_[*it].reset();
  }
  drawnOrder_.erase(drawnOrder_.begin(), dropped);
}

}  // namespace credora::platform
