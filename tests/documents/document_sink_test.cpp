/*
 * Checks the current-document functions and the recording sink that the other document tests
 * compare against. SetFormat, AppendText and ResetTabStops go to whatever sink a
 * CurrentDocumentScope has installed, and do nothing when none is installed. The sink merges text
 * into runs of equal format, counts characters written before any format was set, and records the
 * text offsets where tab stops were reset.
 */
#include <gtest/gtest.h>

#include "documents/document_sink.h"
#include "documents/recording_sink.h"
#include "documents/text_formats.h"

namespace credora {
namespace {

TEST(RecordingSink, KeepsOneRunPerStretchOfEqualFormat) {
  RecordingSink sink;
  CurrentDocumentScope scope(sink);
  SetFormat(TextFormat::Body);
  AppendText("ab");
  SetFormat(TextFormat::Body);  // switching to the format in force changes nothing
  AppendText("c");
  SetFormat(TextFormat::Title);
  SetFormat(TextFormat::Heading);  // the later switch wins when no text lies between
  AppendText("\t\t");
  SetFormat(TextFormat::Body);
  AppendText("");  // an empty text makes no run
  SetFormat(TextFormat::Title);
  AppendText("T");

  EXPECT_EQ(sink.text(), "abc\t\tT");
  // Each run is a start offset, a length and a format: "abc" is one body run although it was
  // written in two pieces, and the Title switch with no text after it leaves no run.
  const std::vector<FormatRun> runs = {
      {0, 3, TextFormat::Body}, {3, 2, TextFormat::Heading}, {5, 1, TextFormat::Title}};
  EXPECT_EQ(sink.runs(), runs) << DescribeRuns(sink.text(), sink.runs());
  EXPECT_EQ(sink.unformattedChars(), 0u);
}

TEST(RecordingSink, CountsTextBeforeAnyFormatAndWhereTabStopsWereReset) {
  RecordingSink sink;
  CurrentDocumentScope scope(sink);
  // A reset before any text is recorded at offset 0 and one after "xy" at offset 2. "xy" itself,
  // written before any format was set, counts as two unformatted characters and is in no run.
  ResetTabStops();
  AppendText("xy");
  ResetTabStops();
  SetFormat(TextFormat::Body);
  AppendText("z");
  EXPECT_EQ(sink.unformattedChars(), 2u);
  EXPECT_EQ(sink.tabStopResets(), (std::vector<std::size_t>{0, 2}));
  EXPECT_EQ(sink.runs(), (std::vector<FormatRun>{{2, 1, TextFormat::Body}}));
}

TEST(CurrentDocument, TextEndsAtItsFirstZeroByte) {
  RecordingSink sink;
  CurrentDocumentScope scope(sink);
  SetFormat(TextFormat::Body);
  // The text is cut at its first zero byte although the view is seven long, and a view starting
  // with a zero byte adds nothing.
  AppendText(std::string_view("abc\0def", 7));
  AppendText(std::string_view("\0x", 2));
  EXPECT_EQ(sink.text(), "abc");
}

TEST(CurrentDocument, ScopeRestoresThePreviousDocumentAndNoDocumentIsHarmless) {
  SetCurrentDocument(nullptr);
  SetFormat(TextFormat::Title);  // nothing to write into: ignored, no crash
  AppendText("lost");
  ResetTabStops();

  // Each scope puts back the document that was current before it, so the outer sink gets "1" and
  // "3" around the inner "2", and after both scopes no document is current.
  RecordingSink outer;
  RecordingSink inner;
  {
    CurrentDocumentScope outerScope(outer);
    SetFormat(TextFormat::Body);
    AppendText("1");
    {
      CurrentDocumentScope innerScope(inner);
      SetFormat(TextFormat::Body);
      AppendText("2");
    }
    AppendText("3");
  }
  EXPECT_EQ(CurrentDocument(), nullptr);
  EXPECT_EQ(outer.text(), "13");
  EXPECT_EQ(inner.text(), "2");
}

TEST(TextFormats, EveryFormatHasItsOwnEntry) {
  for (TextFormat format : {TextFormat::Title, TextFormat::Heading, TextFormat::Body}) {
    const CharacterFormat& entry = CharacterFormatOf(format);
    EXPECT_EQ(entry.format, format);
    EXPECT_TRUE(entry.bold);  // all document text is bold
  }
  // Only the body is plain; titles stand above headings, headings above the body.
  EXPECT_FALSE(CharacterFormatOf(TextFormat::Body).underline);
  // Heights are compared only by order, so the exact sizes can change without breaking this test.
  EXPECT_GT(CharacterFormatOf(TextFormat::Title).heightTwips,
            CharacterFormatOf(TextFormat::Heading).heightTwips);
  EXPECT_GT(CharacterFormatOf(TextFormat::Heading).heightTwips,
            CharacterFormatOf(TextFormat::Body).heightTwips);
}

}  // namespace
}  // namespace credora
