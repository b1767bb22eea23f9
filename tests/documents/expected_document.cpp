/*
 * Builds the expected side of a comparison by writing each formatted piece into its own
 * RecordingSink, so both sides carry text and format runs in the same form. SameDocument checks a
 * composed sink against it in a fixed order (text, then format runs, then characters written
 * before any format) and reports only the first difference it finds.
 */
#include "expected_document.h"

namespace credora::documents_test {

// The format is set before every piece, so each piece is recorded under the format it was added
// with; returning *this lets rows be chained.
ExpectedDocument& ExpectedDocument::add(TextFormat format, std::string_view text) {
  sink_.setFormat(format);
  sink_.appendText(text);
  return *this;
}

::testing::AssertionResult SameDocument(const RecordingSink& actual,
                                        const ExpectedDocument& expected) {
  const std::string& got = actual.text();
  const std::string& want = expected.text();
  if (got != want) {
    std::size_t at = 0;
    while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
    // The excerpt starts 40 characters before the first mismatch, or at 0 when the mismatch is
    // nearer the start. For example, a mismatch at 55 shows up to 100 characters of each text from
    // offset 15. Since `at` never exceeds the shorter length, `from` is inside both strings.
    std::size_t from = at < 40 ? 0 : at - 40;
    return ::testing::AssertionFailure()
           << "texts differ at offset " << at << " (lengths " << got.size() << " and "
           << want.size() << ")\n  composed: \"" << Escaped(got.substr(from, 100))
           << "\"\n  expected: \"" << Escaped(want.substr(from, 100)) << "\"";
  }
  if (actual.runs() != expected.runs()) {
    return ::testing::AssertionFailure() << "format runs differ\ncomposed:\n"
                                         << DescribeRuns(got, actual.runs()) << "expected:\n"
                                         << DescribeRuns(want, expected.runs());
  }
  // Reached only once text and runs already match, so a failure here means the composed sink
  // recorded characters before its first format was set.
  if (actual.unformattedChars() != 0) {
    return ::testing::AssertionFailure()
           << actual.unformattedChars() << " characters were written before any format";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace credora::documents_test
