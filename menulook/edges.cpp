#include "menulook/edges.h"

#include <QPainter>
#include <QPalette>

#include "menulook/colours.h"

namespace credora::menulook {

namespace {

struct LineColours {
  SystemColour topLeft;
  SystemColour bottomRight;
};

LineColours ColoursOf(unsigned line) {
  switch (line) {
    case kRaisedOuter:
      return {SystemColour::ButtonLight, SystemColour::ButtonDarkShadow};
    case kSunkenOuter:
      return {SystemColour::ButtonShadow, SystemColour::ButtonHighlight};
    case kRaisedInner:
      return {SystemColour::ButtonHighlight, SystemColour::ButtonShadow};
    default:  // kSunkenInner
      return {SystemColour::ButtonDarkShadow, SystemColour::ButtonLight};
  }
}

// One ring of lines on the chosen sides; the rectangle shrinks by one on each side drawn.
void DrawLine(QPainter& painter, QRect& rect, const QColor& topLeft, const QColor& bottomRight,
              unsigned flags) {
  if (rect.isEmpty()) return;
  if (flags & kLeftSide) painter.fillRect(rect.left(), rect.top(), 1, rect.height(), topLeft);
  if (flags & kTopSide) painter.fillRect(rect.left(), rect.top(), rect.width(), 1, topLeft);
  if (flags & kRightSide) {
    painter.fillRect(rect.right(), rect.top(), 1, rect.height(), bottomRight);
  }
  if (flags & kBottomSide) {
    painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, bottomRight);
  }
  rect.adjust(flags & kLeftSide ? 1 : 0, flags & kTopSide ? 1 : 0, flags & kRightSide ? -1 : 0,
              flags & kBottomSide ? -1 : 0);
}

}  // namespace

QRect DrawEdge(QPainter& painter, const QRect& rect, unsigned border, unsigned flags,
               const QPalette& palette) {
  QRect inside = rect;
  const unsigned outer = border & (kRaisedOuter | kSunkenOuter);
  const unsigned inner = border & (kRaisedInner | kSunkenInner);
  if (flags & kFlatEdge) {
    const QColor shadow = SysColour(SystemColour::ButtonShadow, palette);
    const QColor face = SysColour(SystemColour::ButtonFace, palette);
    if (outer) DrawLine(painter, inside, shadow, shadow, flags);
    if (inner) DrawLine(painter, inside, face, face, flags);
  } else {
    for (unsigned line : {outer, inner}) {
      if (line == 0) continue;
      const LineColours colours = ColoursOf(line);
      DrawLine(painter, inside, SysColour(colours.topLeft, palette),
               SysColour(colours.bottomRight, palette), flags);
    }
  }
  if ((flags & kFillMiddle) && !inside.isEmpty()) {
    painter.fillRect(inside, SysColour(SystemColour::ButtonFace, palette));
  }
  return inside;
}

}  // namespace credora::menulook
