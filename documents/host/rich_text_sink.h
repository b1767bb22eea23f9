// The document control as a document sink: what the builders write goes into a rich text
// control in the documents' one character format, so the preview and the printer draw it.
#pragma once

#include <string_view>

#include "documents/document_sink.h"
#include "platform/rich_text.h"

namespace credora {

// The control's character format for one of the documents' formats: face "Tahoma", the
// format's height and effects, baseline raised by one twip.
platform::CharFormat ControlFormatOf(TextFormat format);

// Which of the documents' formats a control format is; nothing when it is none of them.
bool DocumentFormatOf(const platform::CharFormat& control, TextFormat& format);

class RichTextSink : public DocumentSink {
 public:
  explicit RichTextSink(platform::RichText& control) : control_(control) {}

  // Applies the format to the selection, which is the insertion point at the end while a
  // document is composed, so that text appended next takes it.
  void setFormat(TextFormat format) override;
  // Inserts at the end of the text, wherever the selection stood.
  void appendText(std::string_view text) override;
  // The default stops, one every 32 dialog units, for every paragraph.
  void resetTabStops() override;

  platform::RichText& control() { return control_; }

 private:
  platform::RichText& control_;
};

}  // namespace credora
