// The look of every document: the character formats and the tab stops, as numbers the
// adapter of the rich text control reads. All document text is bold; only titles, headings
// and rules are underlined.
#pragma once

#include "documents/document_sink.h"

namespace credora {

struct CharacterFormat {
  TextFormat format;
  int heightTwips;  // 1/20 point
  bool bold;
  bool underline;
};

inline constexpr CharacterFormat kCharacterFormats[] = {
    {TextFormat::Title, 270, true, true},    // the title and the number beside it
    {TextFormat::Heading, 180, true, true},  // company name, "Debtor ", separator rules
    {TextFormat::Body, 165, true, false},    // everything else
};

inline constexpr char kDocumentFace[] = "Tahoma";
inline constexpr int kBaselineOffsetTwips = 1;

// Tab stops in horizontal dialog units of the host's font. The host sets the four stops for
// every document; the account report and the cash-flow statement reset them to the default
// interval first, for their wider columns.
inline constexpr int kHostTabStops[] = {170, 230, 290, 350};

constexpr const CharacterFormat& CharacterFormatOf(TextFormat format) {
  for (const CharacterFormat& entry : kCharacterFormats) {
    if (entry.format == format) return entry;
  }
  return kCharacterFormats[2];
}

}  // namespace credora
