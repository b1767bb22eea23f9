// The lines of a document control's text in a column of one width, laid out paragraph by
// paragraph as far as a caller needs them, at 1440 dots per inch (one unit is one twip).
//
// A paragraph that certainly fits on one line (its width, counted generously from the advances
// of its characters and its tab stops, is less than the column's) takes the height that Qt gave
// the first paragraph of the same formats, without being shaped. Every other paragraph, and
// every paragraph that is drawn, is laid out by Qt's text layout exactly as Qt's own document
// layout would lay it out, so the lines and their places are Qt's in both cases.
//
// A drawn paragraph keeps what drawing it again needs. Most keep only their glyphs with their
// fonts and places (a glyph run per font), which draw the same pixels as Qt's line drawing
// without looking up a font for every piece of a line; a paragraph with underlined, struck or
// coloured text keeps its Qt layout and is drawn by Qt's line drawing, which draws those.
#pragma once

#include <QAbstractTextDocumentLayout>
#include <QGlyphRun>
#include <QTextBlock>
#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <vector>

class QPainter;
class QTextDocument;

namespace credora::platform {

// A document layout that lays nothing out of its own accord: it carries the twip device that
// fonts are measured on and forgets the lines of paragraphs that change. Writing a long
// document into a control therefore costs no layout work per insertion.
class TwipDocumentLayout final : public QAbstractTextDocumentLayout {
 public:
  explicit TwipDocumentLayout(QTextDocument* document);

  void draw(QPainter*, const PaintContext&) override {}
  int hitTest(const QPointF&, Qt::HitTestAccuracy) const override { return -1; }
  int pageCount() const override { return 1; }
  QSizeF documentSize() const override { return {}; }
  QRectF frameBoundingRect(QTextFrame*) const override { return {}; }
  QRectF blockBoundingRect(const QTextBlock&) const override { return {}; }

 protected:
  void documentChanged(int from, int charsRemoved, int charsAdded) override;
};

// Gives the document the layout above; the document owns it.
void UseTwipLayout(QTextDocument& document);

struct TextLine {
  int start;      // position in the control's text
  double top;     // twips from the top of the layout
  double bottom;  // exclusive
  double paragraphTop;
  int block;  // number of the paragraph in the laid-out document
  int index;  // line within the paragraph
};

class LineTable {
 public:
  // `origin` is the position in the control's text of the document's position 0.
  LineTable(QTextDocument& document, int width, int origin);
  ~LineTable();
  LineTable(const LineTable&) = delete;
  LineTable& operator=(const LineTable&) = delete;

  // Lays paragraphs out until the table holds a line that starts at `position` or later, or
  // the text has ended.
  void coverPosition(int position);
  // Lays paragraphs out until the table holds more than `count` lines, or the text has ended.
  void coverLines(std::size_t count);
  const std::vector<TextLine>& lines() const { return lines_; }
  int width() const { return width_; }
  QTextDocument& document() const { return document_; }

  // Draws the line with the top of its paragraph at `paragraphTop` (painter coordinates in
  // twips), laying the paragraph out first if it was only measured. Glyph runs are drawn on the
  // screen's raster painters only; a recording or a printer gets Qt's line drawing, which
  // keeps the characters with the glyphs (text in a PDF stays text).
  void draw(QPainter& painter, const TextLine& line, QPointF paragraphTop);
  // Does the laying out and shaping that drawing the line on the screen would do first.
  void prepare(const TextLine& line);
  bool isPrepared(const TextLine& line) const;
  // Drops what all but the paragraphs drawn last (more than a screenful of pages at the
  // smallest zoom) kept for drawing again.
  void trimDrawn();

 private:
  struct CharWidths;
  struct Stops;
  struct Drawn;
  Drawn& drawn(int blockNumber);
  // The paragraph's glyph runs for the screen, shaped on first use.
  void shapeRuns(Drawn& paragraph, QTextBlock& block);
  void dropDrawn(std::size_t keep);
  void layOutNext();
  bool fitsOneLine(const QTextBlock& block, const QString& text);
  double layOutWithQt(const QTextBlock& block, double top);
  const CharWidths& widthsOf(int formatIndex);
  const Stops& stopsOf(const QTextBlock& block);

  QTextDocument& document_;
  int width_;
  int origin_;
  QTextBlock next_;  // the first paragraph not laid out yet
  int nextNumber_ = 0;
  double nextTop_ = 0;
  std::vector<TextLine> lines_;
  std::vector<std::unique_ptr<CharWidths>> widths_;  // by character format index
  std::map<int, std::unique_ptr<Stops>> stops_;      // by paragraph format index
  // Height of a one-line paragraph by its formats: paragraph format, the format of its end,
  // then each run's format and whether the run is blank.
  std::map<std::vector<int>, double> oneLineHeights_;
  std::vector<int> key_;                                 // reused for the lookups
  std::vector<std::unique_ptr<Drawn>> drawnParagraphs_;  // by paragraph number
  std::vector<int> drawnOrder_;                          // oldest first
};

}  // namespace credora::platform
