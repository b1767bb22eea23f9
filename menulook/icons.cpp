#include "menulook/icons.h"

#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QRect>

#include "menulook/colours.h"
#include "menulook/rounding.h"

namespace credora::menulook {

namespace {

// The shape filled with one colour.
QImage Tinted(const QImage& shape, const QColor& colour) {
  QImage tinted(shape.size(), QImage::Format_ARGB32_Premultiplied);
  tinted.fill(colour);
  QPainter painter(&tinted);
  painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
  painter.drawImage(0, 0, shape);
  return tinted;
}

}  // namespace

QImage ImageList::image(int index) const {
  if (index < 0 || index >= count()) return {};
  return images_[static_cast<std::size_t>(index)];
}

QIcon ImageList::icon(int index) const {
  const QImage picture = image(index);
  if (picture.isNull()) return {};
  return QIcon(QPixmap::fromImage(picture));
}

QImage ShapeOf(const QImage& picture) {
  QImage onWhite(picture.size(), QImage::Format_RGB32);
  onWhite.fill(Qt::white);
  {
    QPainter painter(&onWhite);
    painter.drawImage(0, 0, picture);
  }
  QImage shape(picture.size(), QImage::Format_ARGB32);
  const QRgb white = qRgb(255, 255, 255);
  for (int y = 0; y < shape.height(); ++y) {
    for (int x = 0; x < shape.width(); ++x) {
      const bool black = (onWhite.pixel(x, y) & 0xFFFFFF) != (white & 0xFFFFFF);
      shape.setPixel(x, y, black ? qRgba(0, 0, 0, 255) : qRgba(0, 0, 0, 0));
    }
  }
  return shape;
}

void DrawIconCentred(QPainter& painter, const QRect& cell, const QIcon& icon, int state,
                     bool emboss, const QPalette& palette) {
  if (icon.isNull()) return;
  const QSize size = icon.actualSize(QSize(kIconSize, kIconSize));
  const QPixmap pixmap = icon.pixmap(size);
  const int x = cell.left() + HalfRoundedToEven(cell.width() - size.width());
  const int y = cell.top() + HalfRoundedToEven(cell.height() - size.height());
  if ((state & kIconDisabled) == 0) {
    painter.drawPixmap(x, y, pixmap);
    return;
  }
  const QImage shape = ShapeOf(pixmap.toImage());
  if (emboss) {
    painter.drawImage(x, y, Tinted(shape, SysColour(SystemColour::ButtonHighlight, palette)));
    painter.drawImage(x - 1, y - 1, Tinted(shape, SysColour(SystemColour::ButtonShadow, palette)));
  } else {
    painter.drawImage(x, y, Tinted(shape, SysColour(SystemColour::GrayText, palette)));
  }
}

}  // namespace credora::menulook
