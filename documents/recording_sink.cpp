#include "documents/recording_sink.h"

namespace credora {

const char* FormatName(TextFormat format) {
  switch (format) {
    case TextFormat::Title:
      return "title";
    case TextFormat::Heading:
      return "heading";
    case TextFormat::Body:
      return "body";
  }
  return "?";
}

std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += c;
    }
  }
  return out;
}

void RecordingSink::setFormat(TextFormat format) {
  format_ = format;
}

void RecordingSink::appendText(std::string_view text) {
  if (text.empty()) return;
  std::size_t start = text_.size();
  text_.append(text);
  if (!format_) {
    unformattedChars_ += text.size();
    return;
  }
  if (!runs_.empty() && runs_.back().format == *format_ &&
      runs_.back().start + runs_.back().length == start) {
    runs_.back().length += text.size();
  } else {
    runs_.push_back({start, text.size(), *format_});
  }
}

void RecordingSink::resetTabStops() {
  tabStopResets_.push_back(text_.size());
}

std::string DescribeRuns(const std::string& text, const std::vector<FormatRun>& runs) {
  std::string out;
  for (const FormatRun& run : runs) {
    out += FormatName(run.format);
    out += ' ';
    out += std::to_string(run.start) + '+' + std::to_string(run.length) + " \"";
    if (run.start <= text.size())
      out += Escaped(std::string_view(text).substr(run.start, run.length));
    out += "\"\n";
  }
  return out;
}

}  // namespace credora
