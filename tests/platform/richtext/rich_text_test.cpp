// The document control as documents write into it: formats, paragraphs, tab stops, selection.
#include "platform/rich_text.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGlyphRun>
#include <QPainter>
#include <QPicture>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <string>
#include <vector>

#include "platform/rich_text_fonts.h"

namespace credora::platform {
namespace {

// Sizes are in twips: 270 is drawn at 13.5 points (270 / 20), as the font test below checks.
const CharFormat kTitle{"Tahoma", 270, true, true, 1};
const CharFormat kHeading{"Tahoma", 180, true, true, 1};
const CharFormat kBody{"Tahoma", 165, true, false, 1};
// Tab stops in dialog units, which the tab test turns into twips with kTwipsPerDialogUnit.
const int kHostStops[] = {170, 230, 290, 350};

using RichTextTest = ::testing::Test;

// The x position, in twips, at which the character at `offset` of paragraph `paragraph` starts,
// once the control has drawn its text (a paragraph keeps its Qt layout once it is drawn).
double XOf(RichText& text, int paragraph, int offset) {
  QPicture picture;
  QPainter painter(&picture);
  // Drawing lays out every paragraph; kTwipsPerInch as both resolutions makes layout positions
  // come out in twips. The 9360-twip width is 6.5 inches, the text block the tab test relies on.
  text.render(painter, {0, -1}, {0, 0, 9360, 1000000}, kTwipsPerInch, kTwipsPerInch);
  painter.end();
  const QTextBlock block = text.document().findBlockByNumber(paragraph);
  // Only the first line is read, so the offset asked for must lie on its paragraph's first line; a
  // paragraph that wrapped would give a wrong position.
  return block.layout()->lineAt(0).cursorToX(offset);
}

TEST_F(RichTextTest, TextAppendedAfterAFormatSwitchTakesThatFormatUntilTheNext) {
  RichText text;
  text.setCharFormat(kBody);
  text.appendText("        ");
  text.setCharFormat(kTitle);
  text.appendText("Loan Invoice");
  // Appends in the same format join the run opened by the last format switch instead of starting
  // new runs.
  text.appendText("    ");
  text.appendText("000123");
  text.setCharFormat(kBody);
  text.appendText("\r\n\r\n\r\n");
  text.setCharFormat(kHeading);
  text.appendText("ACME");
  text.setCharFormat(kBody);
  text.appendText("\r\n");

  const std::vector<CharFormatRun> runs = text.formatRuns();
  struct Expected {
    int start, length;
    std::string text;
    CharFormat format;
  };
  // Each CRLF takes one position: 8 spaces end at 8, the 22-character title run at 30, three line
  // ends at 33, ACME at 37 and the last line end at 38, the textLength below; the run text still
  // keeps both bytes of each CRLF.
  const Expected expected[] = {
      {0, 8, "        ", kBody},      {8, 22, "Loan Invoice    000123", kTitle},
      {30, 3, "\r\n\r\n\r\n", kBody}, {33, 4, "ACME", kHeading},
      {37, 1, "\r\n", kBody},
  };
  ASSERT_EQ(runs.size(), std::size(expected));
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(runs[i].start, expected[i].start);
    EXPECT_EQ(runs[i].length, expected[i].length);
    EXPECT_EQ(runs[i].text, expected[i].text);
    EXPECT_EQ(runs[i].format, expected[i].format);
  }
  EXPECT_EQ(text.textLength(), 38);
}

TEST_F(RichTextTest, LineEndsEndParagraphsCountingOnePositionEach) {
  struct Case {
    const char* name;
    std::vector<std::string> pieces;
    std::string text;
    int length;
    int paragraphs;
  };
  // A lone CR or LF is stored as CRLF, a CR ending one append joins an LF opening the next, and a
  // zero byte ends its piece, so "ab\0cd" then "e" gives "abe". With "a\r", "\n", "\n" the first
  // LF completes the CRLF and the second makes a new line end: 3 positions, 3 paragraphs. Each
  // Latin-1 byte is one position.
  const Case cases[] = {
      {"crlf", {"ab\r\ncd"}, "ab\r\ncd", 5, 2},
      {"crlf at the end", {"ab\r\n"}, "ab\r\n", 3, 2},
      {"crlf split over two appends", {"ab\r", "\ncd"}, "ab\r\ncd", 5, 2},
      {"lone cr", {"ab\rcd"}, "ab\r\ncd", 5, 2},
      {"lone lf", {"ab\ncd"}, "ab\r\ncd", 5, 2},
      {"empty paragraphs", {"a\r\n\r\n\r\nb"}, "a\r\n\r\n\r\nb", 5, 4},
      {"cr then a new line in the next append", {"a\r", "\n", "\n"}, "a\r\n\r\n", 3, 3},
      {"text ends at a zero byte", {std::string("ab\0cd", 5), "e"}, "abe", 3, 1},
      {"Latin-1 kept",
       {"caf\xe9 \xa3"
        "5"},
       "caf\xe9 \xa3"
       "5",
       7,
       1},
      {"tabs are characters", {"a\tb\t\r\n"}, "a\tb\t\r\n", 5, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RichText text;
    for (const std::string& piece : c.pieces) text.appendText(piece);
    EXPECT_EQ(text.textLength(), c.length);  // counted while the text is still gathered
    EXPECT_EQ(text.text(), c.text);
    // Asked again once text() has been built, the count must not change.
    EXPECT_EQ(text.textLength(), c.length);
    EXPECT_EQ(text.document().blockCount(), c.paragraphs);
    // Appending leaves the caret, an empty selection, at the end of the text.
    EXPECT_EQ(text.selection().start, c.length);
    EXPECT_EQ(text.selection().end, c.length);
  }
}

TEST_F(RichTextTest, KeepsADocumentFarLongerThanSixtyFourThousandCharacters) {
  RichText text;
  // The format is set once, so all 5000 rows must stay in a single run.
  text.setCharFormat(kBody);
  std::string expected;
  for (int row = 0; row < 5000; ++row) {
    // Each row is 35 characters after the four zeros and its 1 to 4 digits, about 43 in all, so
    // 5000 rows come to 213890 bytes.
    const std::string line =
        "0000" + std::to_string(row) + "\t000123\t 1500.00\t 125.00\t28022025\r\n";
    text.appendText(line);
    expected += line;
  }
  ASSERT_GT(expected.size(), 200000u);
  EXPECT_EQ(text.text(), expected);
  EXPECT_EQ(text.formatRuns().size(), 1u);
}

TEST_F(RichTextTest, TabStopsInDialogUnitsPlaceColumnsInTheirRatios) {
  RichText hostStops;
  hostStops.setTabStops(kHostStops);
  hostStops.setCharFormat(kBody);
  hostStops.appendText("x\r\n\tA\tB\tC\tD\tE");  // the second paragraph is made after the stops
  EXPECT_EQ(hostStops.tabStops(), std::vector<int>(std::begin(kHostStops), std::end(kHostStops)));

  // Offsets 1, 3, 5, 7 follow the first four tabs; 9 follows a tab past the last stop, which
  // goes on at the default interval of 32 units.
  const struct {
    int offset;
    double dialogUnits;
  } columns[] = {{1, 170}, {3, 230}, {5, 290}, {7, 350}, {9, 384}};
  for (const auto& column : columns) {
    SCOPED_TRACE(column.offset);
    EXPECT_NEAR(XOf(hostStops, 1, column.offset), column.dialogUnits * kTwipsPerDialogUnit, 0.5);
  }

  RichText defaults;
  defaults.setTabStops(kHostStops);
  // Emptying the stops leaves only the 32-unit default interval.
  defaults.setTabStops({});  // what a document that resets its stops does first
  defaults.setCharFormat(kBody);
  defaults.appendText("\tA\tB\tC\r\n\t\t\tD");
  EXPECT_TRUE(defaults.tabStops().empty());
  // In paragraph 0 the letters after tabs 1, 2 and 3 sit at offsets 1, 3, 5 (2 × tab − 1); in
  // paragraph 1 the three tabs come first, so offsets 1, 2, 3 each follow one; both land on tab ×
  // 32 units.
  for (int tab = 1; tab <= 3; ++tab) {
    SCOPED_TRACE(tab);
    EXPECT_NEAR(XOf(defaults, 0, 2 * tab - 1), tab * 32 * kTwipsPerDialogUnit, 0.5);
    EXPECT_NEAR(XOf(defaults, 1, tab), tab * 32 * kTwipsPerDialogUnit, 0.5);
  }
  // The rules end at 384 units, the letter text block between one-inch margins.
  EXPECT_DOUBLE_EQ(384 * kTwipsPerDialogUnit, 6.5 * kTwipsPerInch);
}

// Stops set after the text was written still move the tab of paragraph 1, which existed before the
// call: the b at offset 1 lands on the first stop, 170 units.
TEST_F(RichTextTest, SettingStopsReachesParagraphsWrittenBefore) {
  RichText text;
  text.appendText("a\r\n\tb");
  text.setTabStops(kHostStops);
  EXPECT_NEAR(XOf(text, 1, 1), 170 * kTwipsPerDialogUnit, 0.5);
}

TEST_F(RichTextTest, FacesAreDrawnWithTheirKnownFreeFamilies) {
  const struct {
    const char* face;
    const char* family;
  } cases[] = {{"Tahoma", "PT Sans Narrow"}, {"Courier New", "DejaVu Sans Mono"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.face);
    // Size 165 twips is 8.25 points; only the family the font resolves to is compared.
    EXPECT_EQ(QFontInfo(FontForFace(c.face, 165)).family().toStdString(), c.family);
  }

  RichText text;
  text.setCharFormat(kTitle);
  text.appendText("Title");
  // The first fragment of the first paragraph holds all of "Title", written in kTitle.
  const QTextFragment fragment = text.document().begin().begin().fragment();
  const QFont font = fragment.charFormat().font();
  EXPECT_EQ(QFontInfo(font).family().toStdString(), "PT Sans Narrow");
  // 270 twips / 20 twips per point = 13.5 points.
  EXPECT_DOUBLE_EQ(font.pointSizeF(), 13.5);
  EXPECT_TRUE(font.bold());
  EXPECT_TRUE(font.underline());
}

// Glyphs drawn for a laid-out paragraph.
int GlyphCount(const QTextLayout& layout) {
  // Counts glyphs over every line's glyph runs; a ligature draws several letters as one glyph, so
  // the total falls below the letter count.
  int glyphs = 0;
  for (int i = 0; i < layout.lineCount(); ++i) {
    for (const QGlyphRun& run : layout.lineAt(i).glyphRuns()) {
      glyphs += static_cast<int>(run.glyphIndexes().size());
    }
  }
  return glyphs;
}

TEST_F(RichTextTest, LettersAreNeverJoinedIntoLigatures) {
  const QString words = QStringLiteral("Profit Re-affirmation truthfull");
  // The face itself joins "fi" and "ffi" into one glyph each...
  QTextLayout shaped(words, FontForFace("Tahoma", 165));
  // The face is taken bold with letter spacing set to an explicit zero and laid out on one line,
  // to see what plain shaping does with these words.
  shaped.setFont([] {
    QFont font = FontForFace("Tahoma", 165);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    font.setBold(true);
    return font;
  }());
  shaped.beginLayout();
  shaped.createLine();
  shaped.endLayout();
  ASSERT_LT(GlyphCount(shaped), words.size()) << "the face has no ligatures to turn off";

  // ...the control draws one glyph per letter, so the printed text reads back as typed.
  RichText text;
  text.setCharFormat(kBody);
  text.appendText(words.toStdString());
  // Drawing gives the paragraph its layout; the returned position is not used.
  XOf(text, 0, 0);
  // The words are ASCII, so words.size() is also their letter count.
  EXPECT_EQ(GlyphCount(*text.document().begin().layout()), words.size());
}

TEST_F(RichTextTest, SelectionIsReportedInOrderAndWithinTheText) {
  struct Case {
    int start, end;
    int reportedStart, reportedEnd;
    bool empty;
  };
  // An end of -1 means the end of the text, 10 here; a reversed pair is reported in order (5..2 as
  // 2..5); an end past the text is cut to 10 and a negative start raised to 0; equal ends give an
  // empty selection, also at 10.
  const Case cases[] = {
      {0, -1, 0, 10, false}, {2, 5, 2, 5, false},   {5, 2, 2, 5, false},  {3, 3, 3, 3, true},
      {0, 0, 0, 0, true},    {4, 99, 4, 10, false}, {-3, 2, 0, 2, false}, {10, -1, 10, 10, true},
  };
  RichText text;
  text.appendText("0123456789");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << ".." << c.end);
    text.setSelection(c.start, c.end);
    EXPECT_EQ(text.selection().start, c.reportedStart);
    EXPECT_EQ(text.selection().end, c.reportedEnd);
    EXPECT_EQ(text.selection().empty(), c.empty);
  }
}

TEST_F(RichTextTest, ReplacingASelectionFormatsAndReplacesOnlyIt) {
  RichText text;
  text.appendText("RichEdit");  // a control's initial text, replaced by the first insertion
  text.setSelection(0, -1);
  // With all the text selected, the format goes to that text, so the single run becomes kBody.
  text.setCharFormat(kBody);
  EXPECT_EQ(text.formatRuns().front().format, kBody);
  text.replaceSelection("Receipt");
  EXPECT_EQ(text.text(), "Receipt");
  // The caret ends after the 7 inserted characters.
  EXPECT_EQ(text.selection().start, 7);

  text.appendText(" 42 paid");
  text.setSelection(8, 10);
  // With a selection, the format goes only to "42" at positions 8 and 9, splitting the text into
  // "Receipt ", "42" and " paid"; the appended text kept kBody.
  text.setCharFormat(kTitle);
  const std::vector<CharFormatRun> runs = text.formatRuns();
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[1].text, "42");
  EXPECT_EQ(runs[1].format, kTitle);
  EXPECT_EQ(runs[2].format, kBody);

  // Appending goes to the end whatever is selected, and selects nothing.
  text.setSelection(0, 3);
  text.appendText("!");
  EXPECT_EQ(text.text(), "Receipt 42 paid!");
  EXPECT_TRUE(text.selection().empty());
  // Edits mark the text modified until setModified clears the flag.
  EXPECT_TRUE(text.modified());
  text.setModified(false);
  EXPECT_FALSE(text.modified());
}

}  // namespace
}  // namespace credora::platform
