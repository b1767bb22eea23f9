// The faces that documents and the preview ask for, and the free families drawn for them, so
// that a page looks the same on every machine (fontconfig would otherwise pick any family).
#pragma once

#include <QString>
#include <string_view>

class QFont;

namespace credora::platform {

struct FaceSubstitute {
  const char* face;
  const char* family;
};

// The documents' face is drawn with PT Sans Narrow (fonts-paratype): all document text is bold
// at 8.25 points on stops half an inch apart, and only a narrow face keeps a bold 99999.99, a
// nine-digit account number and the caption "Installment" each within one stop, and the six
// labels of the statement's foot between the same two stops. Measured in bold at 8.25 points:
// "Installment" 34 pt, " 99999.99" 31 pt, foot labels 64 to 77 pt; the wider sans faces
// (DejaVu, Liberation, and a face with the metrics of the one named) run to 43-53 pt for
// "Installment" and straddle a stop with the foot labels. The other faces come from the DejaVu
// fonts (fonts-dejavu-core).
inline constexpr FaceSubstitute kFaceSubstitutes[] = {
    {"Tahoma", "PT Sans Narrow"},
    {"MS Sans Serif", "DejaVu Sans"},
    {"Courier New", "DejaVu Sans Mono"},
};

// The family drawn for a face; a face not in the table is asked for by its own name.
QString FamilyForFace(std::string_view face);

// A font of the face's family at a height in twips, for drawing at 1440 dots per inch or on a
// painter scaled to twips. Hinting is off so that widths do not depend on the device.
// Ligatures are off (see kLigatureBreakingSpacing).
QFont FontForFace(std::string_view face, int heightTwips);

// Letter spacing that keeps every letter its own glyph: text shaping joins "fi", "ffi" and
// their kin into one ligature glyph, which a PDF gives back to copy and search as one odd
// character, so "Profit" could not be found. Qt leaves ligatures out of text with any letter
// spacing but keeps kerning; the smallest step it stores (1/64 of a unit of the layout device,
// a twip for documents) moves nothing visibly.
inline constexpr double kLigatureBreakingSpacing = 1.0 / 64;

}  // namespace credora::platform
