// The preview's fifteen 16 x 16 pictures (see Image in preview_commands.h), drawn here as one
// 240 x 16 strip of few colours whose light grey is the transparent colour.
#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>

namespace credora::preview {

inline constexpr int kImageSize = 16;
inline constexpr QColor kTransparentColour{192, 192, 192};

// The strip as drawn, light grey where a picture is transparent.
QImage PreviewImageStrip();

// Picture `index` with its light grey made transparent.
QImage PreviewImage(int index);
QIcon PreviewIcon(int index);

}  // namespace credora::preview
