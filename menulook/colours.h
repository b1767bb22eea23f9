// The system colours the menu look draws with, and the small colour operations it and the
// preview's side bar and pages picker use. Channels are mixed in whole numbers with MulDiv.
#pragma once

#include <QColor>
#include <QPalette>
#include <functional>

class QPainter;
class QRect;

namespace credora::menulook {

// The desktop's named colours, taken from a palette (see the table in colours.cpp).
enum class SystemColour {
  Menu,
  MenuText,
  Highlight,
  HighlightText,
  GrayText,
  ButtonFace,
  ButtonHighlight,   // the lit side of a raised edge
  ButtonLight,       // the inner lit side
  ButtonShadow,      // the shaded side of a raised edge
  ButtonDarkShadow,  // the inner shaded side
  Window,            // the ground of text boxes and lists
};

// The colour from the application's palette, or from the one given.
QColor SysColour(SystemColour which);
QColor SysColour(SystemColour which, const QPalette& palette);

// Each channel v becomes v + MulDiv(255 − v, amount, 255): amount 255 gives white.
QColor LightenColour(int amount, const QColor& colour);
// Each channel v becomes MulDiv(v, 255 − amount, 255): amount 255 gives black.
QColor DarkenColour(int amount, const QColor& colour);
// Each channel MulDiv(7, a, 10) + MulDiv(3, b, 10), at most 255: seven parts a, three parts b.
QColor MixColours(const QColor& a, const QColor& b);

// Bits per pixel of the screen; 8 when the screen does not say (or there is none).
int ScreenDepth();
// Tests stand in for the screen with a depth of their own; an empty function restores it.
void SetScreenDepthSource(std::function<int()> source);

// The fill of hovered cells: the window colour on screens of 8 bits per pixel or fewer, where
// mixed colours would dither; else the window colour with three parts highlight.
QColor SelectionColour();

// Fills the rectangle with a two-colour ramp: `from` in the first column (row), `to` in the
// last, each column (row) between at its share; left to right unless `vertical`.
void FillGradient(QPainter& painter, const QRect& rect, const QColor& from, const QColor& to,
                  bool vertical);

}  // namespace credora::menulook
