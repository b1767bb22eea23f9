#include "platform/rich_text.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

#include "platform/rich_text_device.h"
#include "platform/rich_text_fonts.h"

// Qt scales tab positions by the layout device's resolution over this one; it is exported by
// Qt GUI but not declared in a public header.
Q_GUI_EXPORT int qt_defaultDpiY();

namespace credora::platform {

namespace {

// The format a run was asked for is kept beside Qt's font properties, so that it reads back
// exactly (the face as named, heights and offsets in whole twips).
constexpr int kFaceProperty = QTextFormat::UserProperty + 1;
constexpr int kHeightProperty = QTextFormat::UserProperty + 2;
constexpr int kOffsetProperty = QTextFormat::UserProperty + 3;

// Layouts kept at a time: the whole text and a few parts (a selection being paginated).
constexpr std::size_t kCachedLayouts = 3;

QTextCharFormat ToQt(const CharFormat& format) {
  QTextCharFormat qt;
  qt.setFontFamilies({FamilyForFace(format.face)});
  qt.setFontPointSize(format.heightTwips / 20.0);
  qt.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
  qt.setFontUnderline(format.underline);
  qt.setFontHintingPreference(QFont::PreferNoHinting);
  qt.setFontLetterSpacingType(QFont::AbsoluteSpacing);
  qt.setFontLetterSpacing(kLigatureBreakingSpacing);
  if (format.baselineOffsetTwips != 0 && format.heightTwips > 0) {
    // Qt takes the offset as a percentage of the font height.
    qt.setBaselineOffset(100.0 * format.baselineOffsetTwips / format.heightTwips);
  }
  qt.setProperty(kFaceProperty, QString::fromLatin1(format.face.data(),
                                                    static_cast<qsizetype>(format.face.size())));
  qt.setProperty(kHeightProperty, format.heightTwips);
  qt.setProperty(kOffsetProperty, format.baselineOffsetTwips);
  return qt;
}

CharFormat FromQt(const QTextCharFormat& qt) {
  CharFormat format;
  if (qt.hasProperty(kFaceProperty)) {
    format.face = qt.stringProperty(kFaceProperty).toLatin1().toStdString();
  }
  if (qt.hasProperty(kHeightProperty)) format.heightTwips = qt.intProperty(kHeightProperty);
  if (qt.hasProperty(kOffsetProperty)) {
    format.baselineOffsetTwips = qt.intProperty(kOffsetProperty);
  }
  format.bold = qt.fontWeight() >= QFont::Bold;
  format.underline = qt.fontUnderline();
  return format;
}

// Tab positions handed to Qt, which scales them by device resolution / qt_defaultDpiY().
qreal QtTabPosition(double twips) {
  return twips * qt_defaultDpiY() / kTwipsPerInch;
}

// Settings that do not lay anything out: a document gets its layout only when it is first
// measured, so that writing a long document costs no layout work per insertion.
void PrepareForTwips(QTextDocument& document) {
  document.setDocumentMargin(0);
  document.setUseDesignMetrics(true);
  QTextOption option = document.defaultTextOption();
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setTabStopDistance(QtTabPosition(kDefaultTabIntervalDialogUnits * kTwipsPerDialogUnit));
  document.setDefaultTextOption(option);
  document.setDefaultFont(FontForFace(CharFormat{}.face, CharFormat{}.heightTwips));
}

// Lays the whole document out at 1440 dots per inch in a column of the width.
void LayOut(QTextDocument& document, int width) {
  document.documentLayout()->setPaintDevice(&TwipDevice());
  document.setTextWidth(width);
  // Asking for the last paragraph's place lays out every paragraph before it.
  document.documentLayout()->blockBoundingRect(document.lastBlock());
}

}  // namespace

struct RichText::Line {
  int start;      // position in the control's text
  double top;     // twips from the top of the layout
  double bottom;  // exclusive
  QTextLayout* layout;
  int index;
};

// The text of a range laid out in a column of one width. The whole text is laid out in the
// control's own document; a part of it (a selection) in a copy holding only that part, so that
// its first line starts at the range's first character.
struct RichText::Layout {
  int origin = 0;  // position in the control's text of the layout's position 0
  int end = 0;     // end of the laid-out range in the control's text
  int width = 0;   // twips
  std::unique_ptr<QTextDocument> copy;
  QTextDocument* document = nullptr;
  std::vector<Line> lines;
};

RichText::RichText()
    : document_(std::make_unique<QTextDocument>()), insertionQtFormat_(ToQt(insertionFormat_)) {
  document_->setUndoRedoEnabled(false);
  PrepareForTwips(*document_);
}

RichText::~RichText() = default;

const QTextDocument& RichText::document() const {
  return *document_;
}

void RichText::setTabStops(std::span<const int> dialogUnits) {
  tabStops_.assign(dialogUnits.begin(), dialogUnits.end());
  QList<QTextOption::Tab> tabs;
  for (int stop : tabStops_) {
    tabs.append(QTextOption::Tab(QtTabPosition(stop * kTwipsPerDialogUnit), QTextOption::LeftTab));
  }
  // Qt ignores stops on the document's default option; they must be on each paragraph. New
  // paragraphs take over the format of the one they are split from.
  QTextCursor cursor(document_.get());
  cursor.select(QTextCursor::Document);
  QTextBlockFormat format;
  format.setTabPositions(tabs);
  cursor.mergeBlockFormat(format);
  textChanged();
}

std::vector<int> RichText::tabStops() const {
  std::vector<int> stops;
  const QList<QTextOption::Tab> tabs = document_->lastBlock().blockFormat().tabPositions();
  for (const QTextOption::Tab& tab : tabs) {
    stops.push_back(static_cast<int>(
        std::lround(tab.position * kTwipsPerInch / qt_defaultDpiY() / kTwipsPerDialogUnit)));
  }
  return stops;
}

void RichText::setSelection(int start, int end) {
  const int length = textLength();
  if (end < 0 || end > length) end = length;
  start = std::clamp(start, 0, length);
  selectionStart_ = std::min(start, end);
  selectionEnd_ = std::max(start, end);
  pendingCarriageReturn_ = false;
}

Selection RichText::selection() const {
  return {selectionStart_, selectionEnd_};
}

void RichText::setCharFormat(const CharFormat& format) {
  insertionFormat_ = format;
  insertionQtFormat_ = ToQt(format);
  if (selectionStart_ != selectionEnd_) {
    QTextCursor cursor(document_.get());
    cursor.setPosition(selectionStart_);
    cursor.setPosition(selectionEnd_, QTextCursor::KeepAnchor);
    cursor.setCharFormat(ToQt(format));
    textChanged();
  }
}

CharFormat RichText::insertionFormat() const {
  return insertionFormat_;
}

void RichText::replaceSelection(std::string_view latin1) {
  latin1 = latin1.substr(0, latin1.find('\0'));
  if (pendingCarriageReturn_ && !latin1.empty() && latin1.front() == '\n' &&
      selectionStart_ == selectionEnd_) {
    latin1.remove_prefix(1);  // the "\n" of a "\r\n" split over two insertions
  }
  pendingCarriageReturn_ = false;
  if (latin1.empty() && selectionStart_ == selectionEnd_) return;

  QTextCursor cursor(document_.get());
  cursor.setPosition(selectionStart_);
  cursor.setPosition(selectionEnd_, QTextCursor::KeepAnchor);
  // Inside an edit block Qt keeps no visual position of the cursor, which would lay the text
  // out after every insertion.
  cursor.beginEditBlock();
  // Qt ends a paragraph at "\r\n", a lone "\r" and a lone "\n" alike.
  cursor.insertText(QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size())),
                    insertionQtFormat_);
  cursor.endEditBlock();
  selectionStart_ = selectionEnd_ = cursor.position();
  pendingCarriageReturn_ = !latin1.empty() && latin1.back() == '\r';
  modified_ = true;
  textChanged();
}

void RichText::appendText(std::string_view latin1) {
  const int end = textLength();
  if (selectionStart_ != end || selectionEnd_ != end) {
    selectionStart_ = selectionEnd_ = end;
    pendingCarriageReturn_ = false;
  }
  replaceSelection(latin1);
}

int RichText::textLength() const {
  return document_->characterCount() - 1;
}

std::string RichText::text() const {
  std::string out;
  out.reserve(static_cast<std::size_t>(document_->characterCount()) + 16);
  for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) {
    if (block != document_->begin()) out += "\r\n";
    out += block.text().toLatin1().toStdString();
  }
  return out;
}

std::vector<FormatRun> RichText::formatRuns() const {
  std::vector<FormatRun> runs;
  auto add = [&runs](int start, const std::string& text, int length, const CharFormat& format) {
    if (length == 0) return;
    if (!runs.empty() && runs.back().format == format) {
      runs.back().length += length;
      runs.back().text += text;
    } else {
      runs.push_back({start, length, text, format});
    }
  };
  for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      add(fragment.position(), fragment.text().toLatin1().toStdString(), fragment.length(),
          FromQt(fragment.charFormat()));
    }
    const QTextBlock next = block.next();
    if (next.isValid()) {
      // The paragraph end carries the format it was inserted in, which Qt reports as the
      // character format of the paragraph that follows it.
      add(next.position() - 1, "\r\n", 1, FromQt(next.charFormat()));
    }
  }
  return runs;
}

RichText::Range RichText::resolve(CharRange range) const {
  const int length = textLength();
  const int start = std::clamp(range.start, 0, length);
  const int end = range.end < 0 ? length : std::clamp(range.end, start, length);
  return {start, end};
}

std::size_t RichText::firstLine(const Layout& layout, int position) const {
  const auto it = std::lower_bound(layout.lines.begin(), layout.lines.end(), position,
                                   [](const Line& line, int p) { return line.start < p; });
  if (it == layout.lines.end() || it->start != position) return layout.lines.size();
  return static_cast<std::size_t>(it - layout.lines.begin());
}

bool RichText::serves(const Layout& layout, Range range, int width) const {
  if (layout.width != width || range.end > layout.end) return false;
  if (firstLine(layout, range.start) == layout.lines.size()) return false;
  return range.end == layout.end || firstLine(layout, range.end) < layout.lines.size();
}

RichText::Layout& RichText::layoutFor(Range range, int width) {
  for (auto& cached : layouts_) {
    if (serves(*cached, range, width)) return *cached;
  }
  // The whole text's layout serves every range from a line's start to another's (every page);
  // only a range starting or ending inside a line (a selection) is laid out on its own.
  Layout& whole = wholeLayout(width);
  if (serves(whole, range, width)) return whole;

  auto layout = std::make_unique<Layout>();
  layout->width = width;
  layout->end = range.end;
  layout->origin = range.start;
  layout->copy.reset(document_->clone());
  QTextCursor cursor(layout->copy.get());
  cursor.setPosition(range.end);
  cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  const QTextBlockFormat firstFormat = document_->findBlock(range.start).blockFormat();
  cursor.setPosition(0);
  cursor.setPosition(range.start, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  cursor.setBlockFormat(firstFormat);
  PrepareForTwips(*layout->copy);
  layout->document = layout->copy.get();
  LayOut(*layout->document, width);
  collectLines(*layout);

  if (layouts_.size() >= kCachedLayouts) {
    // The oldest part goes first; the whole text's layout stays.
    auto oldest = std::find_if(layouts_.begin(), layouts_.end(),
                               [](const auto& cached) { return cached->copy != nullptr; });
    if (oldest != layouts_.end()) layouts_.erase(oldest);
  }
  layouts_.push_back(std::move(layout));
  return *layouts_.back();
}

RichText::Layout& RichText::wholeLayout(int width) {
  for (auto& cached : layouts_) {
    if (!cached->copy && cached->width == width) return *cached;
  }
  // The control's own document holds one width at a time.
  std::erase_if(layouts_, [](const auto& cached) { return !cached->copy; });
  auto layout = std::make_unique<Layout>();
  layout->width = width;
  layout->end = textLength();
  layout->document = document_.get();
  if (wholeTextWidth_ != width) {
    LayOut(*document_, width);
    wholeTextWidth_ = width;
  }
  collectLines(*layout);
  layouts_.insert(layouts_.begin(), std::move(layout));
  return *layouts_.front();
}

void RichText::collectLines(Layout& layout) {
  const QTextDocument& document = *layout.document;
  layout.lines.reserve(static_cast<std::size_t>(document.blockCount()));
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    QTextLayout* textLayout = block.layout();
    // Keep a line's shaped glyphs once it has been drawn, so that drawing a page again (every
    // paint of the preview draws its pages anew) does not shape its text again.
    textLayout->setCacheEnabled(true);
    const QPointF at = textLayout->position();
    for (int i = 0; i < textLayout->lineCount(); ++i) {
      const QTextLine line = textLayout->lineAt(i);
      const double top = at.y() + line.y();
      layout.lines.push_back({layout.origin + block.position() + line.textStart(), top,
                              top + line.height(), textLayout, i});
    }
  }
}

std::size_t RichText::fittingEnd(const Layout& layout, std::size_t first, Range range,
                                 int height) const {
  std::size_t i = first;
  const double top = first < layout.lines.size() ? layout.lines[first].top : 0.0;
  while (i < layout.lines.size() && layout.lines[i].start < range.end &&
         layout.lines[i].bottom - top <= height) {
    ++i;
  }
  return i;
}

int RichText::measure(CharRange charRange, const TwipRect& rect) {
  const Range range = resolve(charRange);
  if (range.start >= range.end || rect.width() <= 0 || rect.height() <= 0) return range.start;
  const Layout& layout = layoutFor(range, rect.width());
  const std::size_t first = firstLine(layout, range.start);
  const std::size_t end = fittingEnd(layout, first, range, rect.height());
  if (end < layout.lines.size() && layout.lines[end].start < range.end) {
    return layout.lines[end].start;
  }
  return range.end;
}

int RichText::render(QPainter& painter, CharRange range, const TwipRect& rect) {
  const QPaintDevice* device = painter.device();
  const double dpiX = device ? device->logicalDpiX() : kTwipsPerInch;
  const double dpiY = device ? device->logicalDpiY() : kTwipsPerInch;
  return render(painter, range, rect, dpiX, dpiY);
}

int RichText::render(QPainter& painter, CharRange charRange, const TwipRect& rect,
                     double dotsPerInchX, double dotsPerInchY) {
  const Range range = resolve(charRange);
  if (range.start >= range.end || rect.width() <= 0 || rect.height() <= 0) return range.start;
  const Layout& layout = layoutFor(range, rect.width());
  const std::size_t first = firstLine(layout, range.start);
  const std::size_t end = fittingEnd(layout, first, range, rect.height());

  painter.save();
  painter.scale(dotsPerInchX / kTwipsPerInch, dotsPerInchY / kTwipsPerInch);
  painter.setPen(Qt::black);
  const double pageTop = first < layout.lines.size() ? layout.lines[first].top : 0.0;
  for (std::size_t i = first; i < end; ++i) {
    const Line& line = layout.lines[i];
    const QPointF at = line.layout->position();
    line.layout->lineAt(line.index)
        .draw(&painter, QPointF(rect.left + at.x(), rect.top + at.y() - pageTop));
  }
  painter.restore();

  if (end < layout.lines.size() && layout.lines[end].start < range.end) {
    return layout.lines[end].start;
  }
  return range.end;
}

void RichText::releaseLayout() {
  layouts_.clear();
}

void RichText::textChanged() {
  layouts_.clear();
  wholeTextWidth_ = -1;
}

}  // namespace credora::platform
