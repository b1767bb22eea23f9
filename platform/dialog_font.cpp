#include "platform/dialog_font.h"

#include <QFontMetrics>
#include <cstring>

namespace credora::platform {
namespace {

struct FaceMapping {
  const char* face;       // as a template names it
  const char* family;     // what stands in for it
  double pixelsPerPoint;  // chosen so that the dialog units come out as the templates expect
};

// DejaVu Sans (fonts-dejavu-core) at 11 pixels for an 8-point face gives base units of 7 x 13:
// the height of the original face and a little more width, so no text is clipped.
constexpr FaceMapping kFaces[] = {
    {"MS Sans Serif", "DejaVu Sans", 11.0 / 8.0},
};
constexpr FaceMapping kFallback = {"", "DejaVu Sans", 11.0 / 8.0};

const FaceMapping& MappingFor(const char* face) {
  for (const FaceMapping& mapping : kFaces) {
    if (face != nullptr && std::strcmp(mapping.face, face) == 0) return mapping;
  }
  return kFallback;
}

int MulDivRounded(int value, int numerator, int denominator) {
  const long long product = static_cast<long long>(value) * numerator;
  const long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator
                                       : -((-product + half) / denominator));
}

}  // namespace

QFont DialogFont(const char* face, int pointSize) {
  const FaceMapping& mapping = MappingFor(face);
  QFont font(QString::fromLatin1(mapping.family));
  const int pixels = static_cast<int>(pointSize * mapping.pixelsPerPoint + 0.5);
  font.setPixelSize(pixels > 0 ? pixels : 1);
  return font;
}

BaseUnits MeasureBaseUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  const int width = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return {(width / 26 + 1) / 2, metrics.height()};
}

int HorizontalPixels(BaseUnits units, int dialogUnits) {
  return MulDivRounded(dialogUnits, units.x, 4);
}

int VerticalPixels(BaseUnits units, int dialogUnits) {
  return MulDivRounded(dialogUnits, units.y, 8);
}

QRect DialogRectToPixels(BaseUnits units, int x, int y, int cx, int cy) {
  // The corner is rounded to the nearest pixel, the size down from the size alone: boxes of
  // one size in the template are then one size on screen (rounding both edges made 12-unit
  // edit boxes 19 and 20 pixels high in turn), and a control never reaches into the one that
  // the template puts right after it.
  const int left = HorizontalPixels(units, x);
  const int top = VerticalPixels(units, y);
  const int width = cx * units.x / 4;
  const int height = cy * units.y / 8;
  return QRect(left, top, width, height);
}

}  // namespace credora::platform
