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

// The families come from the DejaVu fonts (fonts-dejavu-core), free and always installed.
inline constexpr FaceSubstitute kFaceSubstitutes[] = {
    {"Tahoma", "DejaVu Sans"},
    {"MS Sans Serif", "DejaVu Sans"},
    {"Courier New", "DejaVu Sans Mono"},
};

// The family drawn for a face; a face not in the table is asked for by its own name.
QString FamilyForFace(std::string_view face);

// A font of the face's family at a height in twips, for drawing at 1440 dots per inch or on a
// painter scaled to twips. Hinting is off so that widths do not depend on the device.
QFont FontForFace(std::string_view face, int heightTwips);

}  // namespace credora::platform
