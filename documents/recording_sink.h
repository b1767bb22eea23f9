// A document sink that keeps what was composed: the text, which characters carry which
// format, and where the tab stops were reset. Tests assert whole documents against it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "documents/document_sink.h"

namespace credora {

// A stretch of text in one format. Adjacent text in the same format forms one run, as it
// does in the rich text control, however many AppendText calls wrote it.
struct FormatRun {
  std::size_t start = 0;
  std::size_t length = 0;
  TextFormat format = TextFormat::Body;
  friend bool operator==(const FormatRun&, const FormatRun&) = default;
};

class RecordingSink : public DocumentSink {
 public:
  void setFormat(TextFormat format) override;
  void appendText(std::string_view text) override;
  void resetTabStops() override;

  const std::string& text() const { return text_; }
  const std::vector<FormatRun>& runs() const { return runs_; }
  // Text length at each reset of the tab stops, in order.
  const std::vector<std::size_t>& tabStopResets() const { return tabStopResets_; }
  // Characters appended before any format was set (they would take whatever the control
  // happened to hold); a well-formed document has none.
  std::size_t unformattedChars() const { return unformattedChars_; }

 private:
  std::string text_;
  std::vector<FormatRun> runs_;
  std::vector<std::size_t> tabStopResets_;
  std::optional<TextFormat> format_;
  std::size_t unformattedChars_ = 0;
};

// The format's name in listings: "title", "heading" or "body".
const char* FormatName(TextFormat format);

// Control characters written as the escapes of document literals (\r, \n, \t).
std::string Escaped(std::string_view text);

// A readable listing of runs, one per line ("body  12+5 \"text\""), for test failure output.
std::string DescribeRuns(const std::string& text, const std::vector<FormatRun>& runs);

}  // namespace credora
