// Three-dimensional edges of one or two pixel lines, as the desktop draws buttons, sunken
// cells and etched lines.
#pragma once

#include <QRect>

class QPainter;
class QPalette;

namespace credora::menulook {

// Which lines: an outer line on the rectangle's edge, an inner line one pixel inside it.
enum EdgeBorder : unsigned {
  kRaisedOuter = 0x1,  // lit top-left, dark shadow bottom-right
  kSunkenOuter = 0x2,  // shadow top-left, lit bottom-right
  kRaisedInner = 0x4,  // highlight top-left, shadow bottom-right
  kSunkenInner = 0x8,  // dark shadow top-left, light bottom-right
  kEtched = kSunkenOuter | kRaisedInner,
};

// Which sides, and how.
enum EdgeFlags : unsigned {
  kLeftSide = 0x1,
  kTopSide = 0x2,
  kRightSide = 0x4,
  kBottomSide = 0x8,
  kAllSides = 0xF,
  kFillMiddle = 0x800,  // fill what the lines leave inside with the button face
  kFlatEdge = 0x4000,   // one colour per line: shadow outside, button face inside
};

// Draws the edge and returns what lies inside its lines.
QRect DrawEdge(QPainter& painter, const QRect& rect, unsigned border, unsigned flags,
               const QPalette& palette);

}  // namespace credora::menulook
