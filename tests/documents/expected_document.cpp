#include "expected_document.h"

namespace credora::documents_test {

ExpectedDocument& ExpectedDocument::Add(TextFormat format, std::string_view text) {
  sink_.SetFormat(format);
  sink_.AppendText(text);
  return *this;
}

::testing::AssertionResult SameDocument(const RecordingSink& actual,
                                        const ExpectedDocument& expected) {
  const std::string& got = actual.Text();
  const std::string& want = expected.Text();
  if (got != want) {
    std::size_t at = 0;
    while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
    std::size_t from = at < 40 ? 0 : at - 40;
    return ::testing::AssertionFailure()
           << "texts differ at offset " << at << " (lengths " << got.size() << " and "
           << want.size() << ")\n  composed: \"" << Escaped(got.substr(from, 100))
           << "\"\n  expected: \"" << Escaped(want.substr(from, 100)) << "\"";
  }
  if (actual.Runs() != expected.Runs()) {
    return ::testing::AssertionFailure() << "format runs differ\ncomposed:\n"
                                         << DescribeRuns(got, actual.Runs()) << "expected:\n"
                                         << DescribeRuns(want, expected.Runs());
  }
  if (actual.UnformattedChars() != 0) {
    return ::testing::AssertionFailure()
           << actual.UnformattedChars() << " characters were written before any format";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace credora::documents_test
