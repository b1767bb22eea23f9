// The dialog font and dialog units. Templates are laid out in units of the font's average
// character size, so one table gives a tidy dialog whatever font stands in for the face named.
#pragma once

#include <QFont>
#include <QRect>

namespace credora::platform {

struct BaseUnits {
  int x;  // average character width in pixels
  int y;  // character height in pixels
};

// The face a template names is mapped to a font that is present on a Debian desktop.
QFont DialogFont(const char* face, int pointSize);

// Base units measured as the other platform did: the width of the 52 letters / 26, halved and
// rounded, and the font's height.
BaseUnits MeasureBaseUnits(const QFont& font);

// x * baseX / 4 and y * baseY / 8, rounded to the nearest pixel.
int HorizontalPixels(BaseUnits units, int dialogUnits);
int VerticalPixels(BaseUnits units, int dialogUnits);
// A template rectangle in pixels: its corner rounded to the nearest pixel, its size rounded
// down from the size in units, so equal sizes stay equal.
QRect DialogRectToPixels(BaseUnits units, int x, int y, int cx, int cy);

}  // namespace credora::platform
