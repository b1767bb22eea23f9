// What the picture programs share: their palette, the caption under a picture, and the program
// itself: a white canvas of the picture's size painted without antialiasing, then saved as an
// eight-bit PNG in which pure white stays exactly white (the dialogs combine a picture with
// their background by AND, so white shows the background through).
#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>

namespace credora::artwork {

inline const QColor kNavy(28, 52, 110);
inline const QColor kGold(214, 162, 32);
inline const QColor kRust(150, 36, 30);

// The picture's name in bold rust letters, centred in `box`.
void DrawCaption(QPainter& p, const QRect& box, const QString& text, int pixelSize,
                 int letterSpacing);

// The whole program: `<program> <output.png>` paints the picture with `draw` and saves it.
int RunPictureProgram(int argc, char** argv, QSize size, void (*draw)(QPainter& p));

}  // namespace credora::artwork
