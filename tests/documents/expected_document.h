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
  ExpectedDocument& Title(std::string_view text) { return Add(TextFormat::Title, text); }
  ExpectedDocument& Heading(std::string_view text) { return Add(TextFormat::Heading, text); }
  ExpectedDocument& Body(std::string_view text) { return Add(TextFormat::Body, text); }
  // n underlined tabs.
  ExpectedDocument& Rule(int tabs) {
    return Heading(std::string(static_cast<std::size_t>(tabs), '\t'));
  }

  const std::string& Text() const { return sink_.Text(); }
  const std::vector<FormatRun>& Runs() const { return sink_.Runs(); }

 private:
  ExpectedDocument& Add(TextFormat format, std::string_view text);
  RecordingSink sink_;
};

::testing::AssertionResult SameDocument(const RecordingSink& actual,
                                        const ExpectedDocument& expected);

}  // namespace credora::documents_test
