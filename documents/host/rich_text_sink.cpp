#include "documents/host/rich_text_sink.h"

#include "documents/text_formats.h"

namespace credora {

platform::CharFormat ControlFormatOf(TextFormat format) {
  const CharacterFormat& entry = CharacterFormatOf(format);
  platform::CharFormat control;
  control.face = kDocumentFace;
  control.heightTwips = entry.heightTwips;
  control.bold = entry.bold;
  control.underline = entry.underline;
  control.baselineOffsetTwips = kBaselineOffsetTwips;
  return control;
}

bool DocumentFormatOf(const platform::CharFormat& control, TextFormat& format) {
  for (const CharacterFormat& entry : kCharacterFormats) {
    if (ControlFormatOf(entry.format) == control) {
      format = entry.format;
      return true;
    }
  }
  return false;
}

void RichTextSink::setFormat(TextFormat format) {
  control_.setCharFormat(ControlFormatOf(format));
}

void RichTextSink::appendText(std::string_view text) {
  control_.appendText(text);
}

void RichTextSink::resetTabStops() {
  control_.setTabStops({});
}

}  // namespace credora
