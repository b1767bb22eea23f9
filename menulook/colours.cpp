#include "menulook/colours.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRect>
#include <QScreen>
#include <algorithm>
#include <utility>

#include "menulook/rounding.h"

namespace credora::menulook {

namespace {

struct PaletteEntry {
  SystemColour which;
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};

// Which palette entry stands for each desktop colour. Gray text is the palette's disabled
// text, so embossed and grayed entries look like Qt's own disabled widgets.
constexpr PaletteEntry kPaletteEntries[] = {
    {SystemColour::Menu, QPalette::Active, QPalette::Window},
    {SystemColour::MenuText, QPalette::Active, QPalette::WindowText},
    {SystemColour::Highlight, QPalette::Active, QPalette::Highlight},
    {SystemColour::HighlightText, QPalette::Active, QPalette::HighlightedText},
    {SystemColour::GrayText, QPalette::Disabled, QPalette::WindowText},
    {SystemColour::ButtonFace, QPalette::Active, QPalette::Button},
    {SystemColour::ButtonHighlight, QPalette::Active, QPalette::Light},
    {SystemColour::ButtonLight, QPalette::Active, QPalette::Midlight},
    {SystemColour::ButtonShadow, QPalette::Active, QPalette::Dark},
    {SystemColour::ButtonDarkShadow, QPalette::Active, QPalette::Shadow},
    {SystemColour::Window, QPalette::Active, QPalette::Base},
};

std::function<int()>& DepthSource() {
  static std::function<int()> source;
  return source;
}

QColor ByChannel(const QColor& colour, int (*channel)(int value, int amount), int amount) {
  return QColor(channel(colour.red(), amount), channel(colour.green(), amount),
                channel(colour.blue(), amount));
}

int Lighten(int value, int amount) {
  return value + MulDiv(255 - value, amount, 255);
}

int Darken(int value, int amount) {
  return MulDiv(value, 255 - amount, 255);
}

int Mix(int a, int b) {
  return std::min(255, MulDiv(7, a, 10) + MulDiv(3, b, 10));
}

// `from` plus the share step / last of the way to `to`, channel by channel.
QColor Between(const QColor& from, const QColor& to, int step, int last) {
  if (last <= 0) return from;
  return QColor(from.red() + MulDiv(to.red() - from.red(), step, last),
                from.green() + MulDiv(to.green() - from.green(), step, last),
                from.blue() + MulDiv(to.blue() - from.blue(), step, last));
}

}  // namespace

QColor SysColour(SystemColour which) {
  return SysColour(which, QGuiApplication::palette());
}

QColor SysColour(SystemColour which, const QPalette& palette) {
  for (const PaletteEntry& entry : kPaletteEntries) {
    if (entry.which == which) return palette.color(entry.group, entry.role);
  }
  return palette.color(QPalette::Active, QPalette::Window);
}

QColor LightenColour(int amount, const QColor& colour) {
  return ByChannel(colour, Lighten, amount);
}

QColor DarkenColour(int amount, const QColor& colour) {
  return ByChannel(colour, Darken, amount);
}

QColor MixColours(const QColor& a, const QColor& b) {
  return QColor(Mix(a.red(), b.red()), Mix(a.green(), b.green()), Mix(a.blue(), b.blue()));
}

int ScreenDepth() {
  int depth = -1;
  if (DepthSource()) {
    depth = DepthSource()();
  } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    depth = screen->depth();
  }
  return depth == -1 ? 8 : depth;
}

void SetScreenDepthSource(std::function<int()> source) {
  DepthSource() = std::move(source);
}

QColor SelectionColour() {
  const QColor window = SysColour(SystemColour::Window);
  if (ScreenDepth() <= 8) return window;
  return MixColours(window, SysColour(SystemColour::Highlight));
}

void FillGradient(QPainter& painter, const QRect& rect, const QColor& from, const QColor& to,
                  bool vertical) {
  const int steps = vertical ? rect.height() : rect.width();
  for (int i = 0; i < steps; ++i) {
    const QColor colour = Between(from, to, i, steps - 1);
    if (vertical) {
      painter.fillRect(rect.left(), rect.top() + i, rect.width(), 1, colour);
    } else {
      painter.fillRect(rect.left() + i, rect.top(), 1, rect.height(), colour);
    }
  }
}

}  // namespace credora::menulook
