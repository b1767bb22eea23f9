// The adapter from the document builders to the document control: the three formats as the
// control's character formats, text appended at the end in the format set last, and the reset
// of the tab stops.
#include "documents/host/rich_text_sink.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <string>
#include <vector>

#include "documents/host/document_host.h"
#include "platform/rich_text.h"
#include "preview_watch.h"

namespace credora::host_test {
namespace {

// Checks the adapter from the document builders to the document control. Each of the three formats
// must map to a control character format and back again. Text added through SetFormat and
// AppendText, while a CurrentDocumentScope holds the sink, must land at the end of the control in
// the format set last. Resetting the tab stops must clear them for every paragraph.
// PrepareDocumentControl must leave any control empty and unmodified, with the four stops 170,
// 230, 290 and 350. Each composing test calls PrepareDocumentControl first, then builds a
// RichTextSink on the control, then routes the builders' calls to it.
TEST(RichTextSink, EachFormatIsTheSharedCharacterFormatWithItsHeightAndEffects) {
  struct Case {
    TextFormat format;
    int height;
    bool underline;
  };
  const Case cases[] = {
      {TextFormat::Title, 270, true},
      {TextFormat::Heading, 180, true},
      {TextFormat::Body, 165, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    // ControlFormatOf and DocumentFormatOf must be inverses over the three formats, so each case
    // checks the control format's fields and then converts it back.
    const platform::CharFormat control = ControlFormatOf(c.format);
    EXPECT_EQ(control.face, "Tahoma");
    EXPECT_EQ(control.heightTwips, c.height);
    EXPECT_TRUE(control.bold);  // all document text is bold
    EXPECT_EQ(control.underline, c.underline);
    // The one-twip baseline offset is the same in all three formats, so only height and underline
    // tell them apart.
    EXPECT_EQ(control.baselineOffsetTwips, 1);
    TextFormat back{};
    ASSERT_TRUE(DocumentFormatOf(control, back));
    EXPECT_EQ(back, c.format);
  }
  // This Body format differs from a document format only in its baseline offset. DocumentFormatOf
  // refusing it shows that the offset is part of the match, not just face, height and effects.
  platform::CharFormat other = ControlFormatOf(TextFormat::Body);
  other.baselineOffsetTwips = 0;
  TextFormat unused{};
  EXPECT_FALSE(DocumentFormatOf(other, unused));
}

// One step of composing: a format switch (text empty) or an append.
struct Step {
  // When true, the step is a SetFormat call and only `format` is read; when false, it is an
  // AppendText call and only `text` is read.
  bool isFormat;
  TextFormat format;
  const char* text;
};
constexpr Step Format(TextFormat format) {
  return {true, format, ""};
}
constexpr Step Text(const char* text) {
  // The Body here is never read, because isFormat is false.
  return {false, TextFormat::Body, text};
}

TEST(RichTextSink, TextTakesTheFormatSetBeforeItUpToTheNextSwitch) {
  using TF = TextFormat;
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::pair<std::string, std::string>> runs;
  };
  // Expected runs are (text, format name) pairs from NamedRuns. For example, in the third case
  // "\r\n\r\n" follows a switch to Body, so it forms its own body run between the heading "NAME"
  // and the title "X".
  const Case cases[] = {
      {"each switch starts a run",
       {Format(TF::Body), Text("aa"), Format(TF::Title), Text("TT"), Text("\r\n"),
        Format(TF::Heading), Text("\t\t"), Format(TF::Body), Text("bb")},
       {{"aa", "body"}, {"TT\r\n", "title"}, {"\t\t", "heading"}, {"bb", "body"}}},
      {"a switch without text after it leaves no trace",
       {Format(TF::Body), Text("a"), Format(TF::Title), Format(TF::Heading), Format(TF::Body),
        Text("b")},
       {{"ab", "body"}}},
      {"a paragraph end keeps the format it was written in",
       {Format(TF::Heading), Text("NAME"), Format(TF::Body), Text("\r\n\r\n"), Format(TF::Title),
        Text("X")},
       {{"NAME", "heading"}, {"\r\n\r\n", "body"}, {"X", "title"}}},
      {"several appends in one format are one run",
       {Format(TF::Body), Text("a"), Text("\t"), Text("b\r\n"), Text("c")},
       {{"a\tb\r\nc", "body"}}},
      {"a line end split over two appends is one paragraph end",
       {Format(TF::Body), Text("a\r"), Text("\nb")},
       {{"a\r\nb", "body"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::RichText control;
    PrepareDocumentControl(control);
    RichTextSink sink(control);
    // Declared after the sink, so the scope ends first and the sink outlives the time it is the
    // current document; SetFormat and AppendText below reach the control only through this scope.
    CurrentDocumentScope scope(sink);
    std::string written;
    for (const Step& step : c.steps) {
      if (step.isFormat) {
        SetFormat(step.format);
      } else {
        AppendText(step.text);
        // `written` is the plain concatenation of the appends, so the control may neither add nor
        // drop characters; "a\r" then "\nb" must read back as "a\r\nb".
        written += step.text;
      }
    }
    EXPECT_EQ(control.text(), written);
    EXPECT_EQ(NamedRuns(control.formatRuns()), c.runs);
    // Composing marks the control modified, whereas PrepareDocumentControl leaves it unmodified.
    EXPECT_TRUE(control.modified());
  }
}

TEST(RichTextSink, AppendingGoesToTheEndWhereverTheSelectionStands) {
  platform::RichText control;
  PrepareDocumentControl(control);
  RichTextSink sink(control);
  sink.setFormat(TextFormat::Body);
  sink.appendText("first\r\nsecond");
  // The selection covers "first"; the next append must still go after "second" rather than replace
  // or follow the selection.
  control.setSelection(0, 5);  // as the preview's Selection Only would find it
  sink.appendText("\r\nthird");
  EXPECT_EQ(control.text(), "first\r\nsecond\r\nthird");
  EXPECT_EQ(
      NamedRuns(control.formatRuns()),
      (std::vector<std::pair<std::string, std::string>>{{"first\r\nsecond\r\nthird", "body"}}));
}

TEST(RichTextSink, ResettingTheStopsGivesTheDefaultStopsToEveryParagraph) {
  platform::RichText control;
  PrepareDocumentControl(control);
  // A freshly prepared control has these four stops before any text is written.
  EXPECT_EQ(control.tabStops(), (std::vector<int>{170, 230, 290, 350}));
  RichTextSink sink(control);
  sink.setFormat(TextFormat::Body);
  sink.appendText("a\tb\r\n");
  sink.resetTabStops();
  sink.appendText("c\td\r\ne\tf");
  // An empty list means the control's default stops.
  EXPECT_TRUE(control.tabStops().empty());
  // Also the paragraph written before the reset: the stops are the document's, not a line's.
  const QTextDocument& document = control.document();
  // Every block is checked, including "a\tb" written before the reset, not only the last
  // paragraph.
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    EXPECT_TRUE(block.blockFormat().tabPositions().isEmpty()) << block.text().toStdString();
  }
}

TEST(RichTextSink, PreparingAControlEmptiesItWhateverItHeld) {
  platform::RichText control;
  // Each of these settings (another face and height, text, cleared stops, a non-empty selection)
  // is something the preparation must undo.
  control.setCharFormat({"Arial", 200, false, false, 0});
  control.appendText("RichEdit");
  control.setTabStops({});
  control.setSelection(2, 4);
  PrepareDocumentControl(control);
  EXPECT_EQ(control.text(), "");
  EXPECT_EQ(control.textLength(), 0);
  EXPECT_EQ(control.tabStops(), (std::vector<int>{170, 230, 290, 350}));
  EXPECT_FALSE(control.modified());
  EXPECT_TRUE(control.selection().empty());
  // The selection is collapsed at the start, so the first append goes to the beginning.
  EXPECT_EQ(control.selection().start, 0);
}

}  // namespace
}  // namespace credora::host_test
