#include "platform/rich_text.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

#include "platform/rich_text_fonts.h"
#include "platform/rich_text_lines.h"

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

// Appended text is written into the document once this much has gathered.
constexpr std::size_t kPendingBytes = 256 * 1024;

// Character positions Latin-1 text takes: one per character, one per "\r\n" pair.
int Positions(std::string_view latin1) {
  int positions = static_cast<int>(latin1.size());
  for (std::size_t at = latin1.find("\r\n"); at != std::string_view::npos;
       at = latin1.find("\r\n", at + 2)) {
    --positions;
  }
  return positions;
}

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

// Settings that do not lay anything out: paragraphs are laid out when they are measured or
// drawn (see rich_text_lines.h).
void PrepareForTwips(QTextDocument& document) {
  document.setDocumentMargin(0);
  document.setUseDesignMetrics(true);
  QTextOption option = document.defaultTextOption();
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setTabStopDistance(QtTabPosition(kDefaultTabIntervalDialogUnits * kTwipsPerDialogUnit));
  document.setDefaultTextOption(option);
  document.setDefaultFont(FontForFace(CharFormat{}.face, CharFormat{}.heightTwips));
}

}  // namespace

// The text of a range laid out in a column of one width. The whole text is laid out in the
// control's own document; a part of it (a selection) in a copy holding only that part, so that
// its first line starts at the range's first character.
struct RichText::Layout {
  int end = 0;  // end of the laid-out range in the control's text
  std::unique_ptr<QTextDocument> copy;
  std::unique_ptr<LineTable> table;  // after the copy: it goes first
};

RichText::RichText()
    : document_(std::make_unique<QTextDocument>()), insertionQtFormat_(ToQt(insertionFormat_)) {
  document_->setUndoRedoEnabled(false);
  UseTwipLayout(*document_);
  PrepareForTwips(*document_);
}

RichText::~RichText() = default;

const QTextDocument& RichText::document() const {
  flushPending();
  return *document_;
}

void RichText::setTabStops(std::span<const int> dialogUnits) {
  flushPending();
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
  flushPending();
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
  pending_.newRun = true;
  if (selectionStart_ != selectionEnd_) {
    flushPending();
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

  flushPending();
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
  // As replaceSelection at the end, but kept back until the document is needed.
  latin1 = latin1.substr(0, latin1.find('\0'));
  if (pendingCarriageReturn_ && !latin1.empty() && latin1.front() == '\n') {
    latin1.remove_prefix(1);  // the "\n" of a "\r\n" split over two insertions
  }
  pendingCarriageReturn_ = false;
  if (latin1.empty()) return;

  // Line ends of separate insertions stay separate: "\r" then "\n" are two paragraph ends.
  const bool splitPair =
      !pending_.text.empty() && pending_.text.back() == '\r' && latin1.front() == '\n';
  if (pending_.newRun || pending_.runs.empty() || splitPair) {
    pending_.runs.push_back({pending_.text.size(), insertionQtFormat_});
    pending_.newRun = false;
  }
  pending_.text += latin1;
  const int positions = Positions(latin1);
  pending_.positions += positions;
  selectionStart_ = selectionEnd_ = end + positions;
  pendingCarriageReturn_ = latin1.back() == '\r';
  modified_ = true;
  textChanged();
  if (pending_.text.size() >= kPendingBytes) flushPending();
}

void RichText::flushPending() const {
  if (pending_.text.empty()) return;
  QTextCursor cursor(document_.get());
  cursor.movePosition(QTextCursor::End);
  // Inside an edit block Qt keeps no visual position of the cursor.
  cursor.beginEditBlock();
  for (std::size_t i = 0; i < pending_.runs.size(); ++i) {
    const std::size_t from = pending_.runs[i].from;
    const std::size_t to =
        i + 1 < pending_.runs.size() ? pending_.runs[i + 1].from : pending_.text.size();
    // Qt ends a paragraph at "\r\n", a lone "\r" and a lone "\n" alike.
    cursor.insertText(
        QString::fromLatin1(pending_.text.data() + from, static_cast<qsizetype>(to - from)),
        pending_.runs[i].format);
  }
  cursor.endEditBlock();
  pending_.text.clear();
  pending_.runs.clear();
  pending_.positions = 0;
  pending_.newRun = true;
}

int RichText::textLength() const {
  return document_->characterCount() - 1 + pending_.positions;
}

std::string RichText::text() const {
  flushPending();
  std::string out;
  out.reserve(static_cast<std::size_t>(document_->characterCount()) + 16);
  for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) {
    if (block != document_->begin()) out += "\r\n";
    out += block.text().toLatin1().toStdString();
  }
  return out;
}

std::vector<CharFormatRun> RichText::formatRuns() const {
  flushPending();
  std::vector<CharFormatRun> runs;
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

std::size_t RichText::firstLine(Layout& layout, int position) const {
  layout.table->coverPosition(position);
  const std::vector<TextLine>& lines = layout.table->lines();
  const auto it = std::lower_bound(lines.begin(), lines.end(), position,
                                   [](const TextLine& line, int p) { return line.start < p; });
  if (it == lines.end() || it->start != position) return lines.size();
  return static_cast<std::size_t>(it - lines.begin());
}

bool RichText::serves(Layout& layout, Range range, int width) const {
  if (layout.table->width() != width || range.end > layout.end) return false;
  if (firstLine(layout, range.start) == layout.table->lines().size()) return false;
  return range.end == layout.end || firstLine(layout, range.end) < layout.table->lines().size();
}

RichText::Layout& RichText::layoutFor(Range range, int width) {
  flushPending();
  for (auto& cached : layouts_) {
    if (serves(*cached, range, width)) return *cached;
  }
  // The whole text's layout serves every range from a line's start to another's (every page);
  // only a range starting or ending inside a line (a selection) is laid out on its own.
  Layout& whole = wholeLayout(width);
  if (serves(whole, range, width)) return whole;

  auto layout = std::make_unique<Layout>();
  layout->end = range.end;
  layout->copy.reset(document_->clone());
  UseTwipLayout(*layout->copy);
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
  layout->table = std::make_unique<LineTable>(*layout->copy, width, range.start);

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
    if (!cached->copy && cached->table->width() == width) return *cached;
  }
  // The control's own document holds one width at a time.
  std::erase_if(layouts_, [](const auto& cached) { return !cached->copy; });
  auto layout = std::make_unique<Layout>();
  layout->end = textLength();
  layout->table = std::make_unique<LineTable>(*document_, width, 0);
  layouts_.insert(layouts_.begin(), std::move(layout));
  return *layouts_.front();
}

std::size_t RichText::fittingEnd(Layout& layout, std::size_t first, Range range, int height) const {
  LineTable& table = *layout.table;
  const std::vector<TextLine>& lines = table.lines();
  const double top = first < lines.size() ? lines[first].top : 0.0;
  std::size_t i = first;
  for (;; ++i) {
    table.coverLines(i + 1);
    if (i >= lines.size() || lines[i].start >= range.end || lines[i].bottom - top > height) break;
  }
  return i;
}

int RichText::measure(CharRange charRange, const TwipRect& rect) {
  const Range range = resolve(charRange);
  if (range.start >= range.end || rect.width() <= 0 || rect.height() <= 0) return range.start;
  Layout& layout = layoutFor(range, rect.width());
  const std::size_t first = firstLine(layout, range.start);
  const std::size_t end = fittingEnd(layout, first, range, rect.height());
  const std::vector<TextLine>& lines = layout.table->lines();
  if (end < lines.size() && lines[end].start < range.end) return lines[end].start;
  return range.end;
}

void RichText::prepare(CharRange charRange, const TwipRect& rect) {
  const Range range = resolve(charRange);
  if (range.start >= range.end || rect.width() <= 0 || rect.height() <= 0) return;
  Layout& layout = layoutFor(range, rect.width());
  const std::size_t first = firstLine(layout, range.start);
  const std::size_t end = fittingEnd(layout, first, range, rect.height());
  for (std::size_t i = first; i < end; ++i) layout.table->prepare(layout.table->lines()[i]);
}

bool RichText::isPrepared(CharRange charRange, const TwipRect& rect) {
  const Range range = resolve(charRange);
  if (range.start >= range.end || rect.width() <= 0 || rect.height() <= 0) return true;
  Layout& layout = layoutFor(range, rect.width());
  const std::size_t first = firstLine(layout, range.start);
  const std::size_t end = fittingEnd(layout, first, range, rect.height());
  for (std::size_t i = first; i < end; ++i) {
    if (!layout.table->isPrepared(layout.table->lines()[i])) return false;
  }
  return true;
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
  Layout& layout = layoutFor(range, rect.width());
  const std::size_t first = firstLine(layout, range.start);
  const std::size_t end = fittingEnd(layout, first, range, rect.height());
  const std::vector<TextLine>& lines = layout.table->lines();

  painter.save();
  painter.scale(dotsPerInchX / kTwipsPerInch, dotsPerInchY / kTwipsPerInch);
  painter.setPen(Qt::black);
  const double pageTop = first < lines.size() ? lines[first].top : 0.0;
  for (std::size_t i = first; i < end; ++i) {
    layout.table->draw(painter, lines[i],
                       QPointF(rect.left, rect.top + lines[i].paragraphTop - pageTop));
  }
  painter.restore();

  if (end < lines.size() && lines[end].start < range.end) return lines[end].start;
  return range.end;
}

void RichText::releaseLayout() {
  std::erase_if(layouts_, [](const auto& cached) { return cached->copy != nullptr; });
  for (auto& cached : layouts_) cached->table->trimDrawn();
}

void RichText::textChanged() {
  layouts_.clear();
}

}  // namespace credora::platform
