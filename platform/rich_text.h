// The document control: formatted 8-bit text that documents are written into and that the print
// preview and the printer draw from, page by page.
//
// The text is laid out at a fixed logical resolution of 1440 dots per inch (one unit is one
// twip), paragraph by paragraph as far as it is measured or drawn, and only the drawing is
// scaled to a device. So measuring a page and drawing it
// break after the same character on the screen, in a recording, on a printer and in a PDF.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <QTextCharFormat>
#include <cstddef>

class QPainter;
class QTextDocument;

namespace credora::platform {

// A rectangle in twips (1/1440 inch); right and bottom are exclusive.
struct TwipRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
};

// A range of character positions; an end of -1 stands for the end of the text.
struct CharRange {
  int start = 0;
  int end = -1;
};

// The selection as the control reports it. An end of 0 or equal to the start means that
// nothing is selected.
struct Selection {
  int start = 0;
  int end = 0;
  bool empty() const { return end == 0 || end == start; }
};

// The character format of a run of text. The face is the name documents ask for; it is drawn
// with the free family that stands in for it (see rich_text_fonts.h).
struct CharFormat {
  std::string face = "Tahoma";
  int heightTwips = 200;
  bool bold = false;
  bool underline = false;
  int baselineOffsetTwips = 0;  // positive raises the text
  friend bool operator==(const CharFormat&, const CharFormat&) = default;
};

// A stretch of text in one format. The text shows a paragraph end as "\r\n", as it was
// appended, while start and length count a paragraph end as one position.
struct CharFormatRun {
  int start = 0;
  int length = 0;
  std::string text;
  CharFormat format;
};

// Tab stops are given in dialog units of the host dialog's font. Only the ratios between the
// stops and the default interval of 32 units are fixed; on paper one unit is 24.375 twips. The
// documents' rules end at 384 units (twelve default stops, or the four host stops and two
// default ones), which then span exactly the 6.5-inch text block of letter paper between the
// default one-inch margins: the widest stops the rules fit in, wide enough for the statement's
// figures and foot labels in the documents' face (see rich_text_fonts.h).
inline constexpr int kDefaultTabIntervalDialogUnits = 32;
inline constexpr double kTwipsPerDialogUnit = 24.375;
inline constexpr int kTwipsPerInch = 1440;

class RichText {
 public:
  RichText();
  ~RichText();
  RichText(const RichText&) = delete;
  RichText& operator=(const RichText&) = delete;

  // Tab stops for every paragraph, present and future. No stops means the default stops,
  // one every 32 dialog units; beyond the last given stop the default interval continues.
  void setTabStops(std::span<const int> dialogUnits);
  // The stops in effect in dialog units; empty when the default stops are in effect.
  std::vector<int> tabStops() const;

  // Selects start..end (end -1: the end of the text); the insertion point is the end.
  void setSelection(int start, int end);
  Selection selection() const;

  // Applies the format to the selection and makes it the format of text inserted next.
  void setCharFormat(const CharFormat& format);
  CharFormat insertionFormat() const;

  // Replaces the selection by 8-bit (Latin-1) text in the insertion format and leaves the
  // insertion point behind it. The text ends at its first zero byte. "\r\n", a lone "\r" and
  // a lone "\n" each end a paragraph. There is no length limit: a long document is kept whole.
  void replaceSelection(std::string_view latin1);
  // Moves the insertion point to the end of the text and inserts there. Appended text is
  // gathered and written into the document in large pieces, so that writing a long document a
  // field at a time costs about as much as writing it at once.
  void appendText(std::string_view latin1);

  void setModified(bool modified) { modified_ = modified; }
  bool modified() const { return modified_; }

  // Number of character positions; a paragraph end counts as one.
  int textLength() const;
  // The whole text in Latin-1, paragraph ends as "\r\n".
  std::string text() const;
  // Consecutive runs of equal format covering the whole text.
  std::vector<CharFormatRun> formatRuns() const;

  // Format range. Lays the range out into a column as wide as the rectangle (cached per width)
  // and returns the first position of the range that does not fit into the rectangle's height:
  // the range's start when not even one line fits, the range's end when all of it fits.
  int measure(CharRange range, const TwipRect& rect);
  // Draws the lines that measure() would fit, in their formats, into the rectangle and returns
  // the first position not drawn. The painter's coordinates are pixels of its device, whose
  // logical resolution scales the twips.
  int render(QPainter& painter, CharRange range, const TwipRect& rect);
  // The same for a painter whose coordinates are pixels of dotsPerInch (1440: twips, as for a
  // recording played back scaled later).
  int render(QPainter& painter, CharRange range, const TwipRect& rect, double dotsPerInchX,
             double dotsPerInchY);
  // Does ahead of time, for the screen, the work that render() would do first for the same
  // range and rectangle (laying out and shaping the lines it would draw), so that drawing
  // them later only paints. Draws nothing.
  void prepare(CharRange range, const TwipRect& rect);
  // Whether that work is done for the range and rectangle, so that render() only paints.
  bool isPrepared(CharRange range, const TwipRect& rect);
  // Drops the laid-out parts (selections) and the shaped text of all but the paragraphs drawn
  // last. The lines of the whole text at its last width stay with the text until the text or
  // its width changes, so that paginating and drawing a long document after a release does not
  // lay it out again.
  void releaseLayout();

  // The underlying document, for the printing and test code of this layer.
  const QTextDocument& document() const;

 private:
  struct Layout;
  struct Range {
    int start;
    int end;
  };
  // Text appended at the end since the document last took text: written into the document in
  // one go, in runs of one format, when it grows large or anything reads the document.
  struct Pending {
    struct Run {
      std::size_t from;  // byte offset in `text`
      QTextCharFormat format;
    };
    std::string text;
    std::vector<Run> runs;
    int positions = 0;   // character positions the text will take
    bool newRun = true;  // the insertion format changed since the last appended text
  };
  Range resolve(CharRange range) const;
  bool serves(Layout& layout, Range range, int width) const;
  Layout& layoutFor(Range range, int width);
  Layout& wholeLayout(int width);
  std::size_t firstLine(Layout& layout, int position) const;
  std::size_t fittingEnd(Layout& layout, std::size_t first, Range range, int height) const;
  void flushPending() const;
  void textChanged();

  std::unique_ptr<QTextDocument> document_;
  mutable Pending pending_;
  std::vector<int> tabStops_;
  CharFormat insertionFormat_;
  QTextCharFormat insertionQtFormat_;
  int selectionStart_ = 0;
  int selectionEnd_ = 0;
  bool pendingCarriageReturn_ = false;  // last insertion ended in "\r": a "\n" next is its pair
  bool modified_ = false;
  std::vector<std::unique_ptr<Layout>> layouts_;
};

}  // namespace credora::platform
