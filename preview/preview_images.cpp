#include "preview/preview_images.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <functional>

#include "preview/preview_commands.h"

namespace credora::preview {

namespace {

// The strip's colours.
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kGrey(128, 128, 128);
const QColor kNavy(0, 0, 128);
const QColor kBlue(0, 0, 255);
const QColor kRed(192, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kYellow(255, 255, 0);
const QColor kTeal(0, 128, 128);

// Pictures are drawn in a 16 x 16 cell whose corner is the origin.
void Page(QPainter& p, int x, int y, int w, int h) {
  p.fillRect(x, y, w, h, kWhite);
  p.setPen(kBlack);
  p.drawRect(x, y, w - 1, h - 1);
}

void TextLines(QPainter& p, int x, int y, int w, int count, int gap) {
  for (int i = 0; i < count; ++i) p.fillRect(x, y + i * gap, w, 1, kNavy);
}

void Triangle(QPainter& p, bool pointsLeft, int x, int top, const QColor& colour) {
  // Four columns wide, seven rows high, its point at x (left) or x + 3 (right).
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 4; ++i) {
    const int column = pointsLeft ? x + i : x + 3 - i;
    p.fillRect(column, top + 3 - i, 1, 2 * i + 1, colour);
  }
}

void Magnifier(QPainter& p) {
  p.setPen(kBlack);
  p.setBrush(kWhite);
  p.drawEllipse(1, 1, 9, 9);
  p.setBrush(Qt::NoBrush);
  p.fillRect(9, 10, 2, 2, kGrey);
  p.fillRect(10, 11, 3, 3, kTeal);
  p.fillRect(12, 13, 3, 2, kTeal);
}

const std::function<void(QPainter&)> kPictures[kImageCount] = {
    // printer
    [](QPainter& p) {
      Page(p, 4, 1, 8, 7);
      TextLines(p, 6, 3, 4, 2, 2);
      p.fillRect(1, 7, 14, 6, kGrey);
      p.setPen(kBlack);
      p.drawRect(1, 7, 13, 5);
      p.fillRect(11, 9, 2, 1, kGreen);
      Page(p, 4, 11, 8, 4);
    },
    // page with margins
    [](QPainter& p) {
      Page(p, 2, 1, 12, 14);
      p.setPen(QPen(kGrey, 1, Qt::DotLine));
      p.drawRect(4, 3, 7, 9);
      TextLines(p, 5, 5, 5, 3, 2);
    },
    // first page: bar and left triangle
    [](QPainter& p) {
      p.fillRect(4, 4, 2, 8, kNavy);
      Triangle(p, true, 7, 4, kNavy);
    },
    // previous: double left triangle
    [](QPainter& p) {
      Triangle(p, true, 3, 4, kNavy);
      Triangle(p, true, 8, 4, kNavy);
    },
    // go to page: arrow down onto a line
    [](QPainter& p) {
      p.fillRect(7, 1, 2, 7, kNavy);
      p.setPen(Qt::NoPen);
      for (int i = 0; i < 4; ++i) p.fillRect(4 + i, 8 + i, 8 - 2 * i, 1, kNavy);
      p.fillRect(2, 13, 12, 2, kBlack);
    },
    // next: double right triangle
    [](QPainter& p) {
      Triangle(p, false, 4, 4, kNavy);
      Triangle(p, false, 9, 4, kNavy);
    },
    // last page: right triangle and bar
    [](QPainter& p) {
      Triangle(p, false, 5, 4, kNavy);
      p.fillRect(10, 4, 2, 8, kNavy);
    },
    // magnifier with plus
    [](QPainter& p) {
      Magnifier(p);
      p.fillRect(3, 5, 5, 1, kBlue);
      p.fillRect(5, 3, 1, 5, kBlue);
    },
    // magnifier with minus
    [](QPainter& p) {
      Magnifier(p);
      p.fillRect(3, 5, 5, 1, kBlue);
    },
    // cross
    [](QPainter& p) {
      p.setPen(QPen(kRed, 2));
      p.drawLine(3, 3, 12, 12);
      p.drawLine(12, 3, 3, 12);
    },
    // document with lines
    [](QPainter& p) {
      Page(p, 2, 1, 12, 14);
      TextLines(p, 4, 3, 8, 5, 2);
      p.fillRect(4, 13, 5, 1, kNavy);
    },
    // magnifier
    [](QPainter& p) {
      Magnifier(p);
      p.fillRect(3, 3, 2, 2, kYellow);
    },
    // single page
    [](QPainter& p) {
      Page(p, 3, 1, 10, 14);
      TextLines(p, 5, 4, 6, 4, 2);
    },
    // four pages in a 2 x 2 grid
    [](QPainter& p) {
      Page(p, 1, 1, 6, 6);
      Page(p, 9, 1, 6, 6);
      Page(p, 1, 9, 6, 6);
      Page(p, 9, 9, 6, 6);
    },
    // blank page
    [](QPainter& p) { Page(p, 3, 1, 10, 14); },
};

}  // namespace

QImage PreviewImageStrip() {
  QImage strip(kImageSize * kImageCount, kImageSize, QImage::Format_RGB32);
  strip.fill(kTransparentColour);
  QPainter painter(&strip);
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (int i = 0; i < kImageCount; ++i) {
    painter.save();
    painter.translate(i * kImageSize, 0);
    painter.setClipRect(0, 0, kImageSize, kImageSize);
    kPictures[i](painter);
    painter.restore();
  }
  return strip;
}

QImage PreviewImage(int index) {
  static const QImage strip = PreviewImageStrip();
  QImage image = strip.copy(index * kImageSize, 0, kImageSize, kImageSize)
                     .convertToFormat(QImage::Format_ARGB32);
  const QRgb transparent = kTransparentColour.rgb();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == transparent) image.setPixel(x, y, qRgba(0, 0, 0, 0));
    }
  }
  return image;
}

QIcon PreviewIcon(int index) {
  return QIcon(QPixmap::fromImage(PreviewImage(index)));
}

}  // namespace credora::preview
