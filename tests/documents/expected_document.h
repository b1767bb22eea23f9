// A document written down row by row as the layout tables give it, and the comparison of a
// composed document against it (text, format runs, nothing unformatted).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "documents/recording_sink.h"

namespace credora::documents_test {

class ExpectedDocument {
 public:
  ExpectedDocument& title(std::string_view text) { return add(TextFormat::Title, text); }
  ExpectedDocument& heading(std::string_view text) { return add(TextFormat::Heading, text); }
  ExpectedDocument& body(std::string_view text) { return add(TextFormat::Body, text); }
  // n underlined tabs.
  ExpectedDocument& rule(int tabs) {
    return heading(std::string(static_cast<std::size_t>(tabs), '\t'));
  }

  const std::string& text() const { return sink_.text(); }
  const std::vector<FormatRun>& runs() const { return sink_.runs(); }

 private:
  ExpectedDocument& add(TextFormat format, std::string_view text);
  RecordingSink sink_;
};

::testing::AssertionResult SameDocument(const RecordingSink& actual,
                                        const ExpectedDocument& expected);

}  // namespace credora::documents_test
