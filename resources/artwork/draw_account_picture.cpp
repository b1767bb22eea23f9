// Draws bitmap 302, the picture of the account dialog: 88 x 196 pixels, 8 bits per pixel,
// white wherever the dialog's background is to show through (the dialog combines it by AND).
//
//   draw_account_picture <output.png>
//
// The PNG it writes is kept in resources/pictures/302.png; run this again only to change it.
#include <QPainterPath>

#include "picture_program.h"

namespace {

using namespace credora::artwork;

void Draw(QPainter& p) {
  const QColor teal(20, 120, 130);

  // A client: head and shoulders.
  p.setPen(Qt::NoPen);
  p.setBrush(kNavy);
  p.drawEllipse(QRect(30, 10, 28, 30));
  QPainterPath shoulders;
  shoulders.moveTo(14, 74);
  shoulders.cubicTo(14, 50, 28, 44, 44, 44);
  shoulders.cubicTo(60, 44, 74, 50, 74, 74);
  shoulders.closeSubpath();
  p.fillPath(shoulders, kNavy);

  // The client's card in the file: a ruled page with a gold corner.
  p.setPen(QPen(teal, 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRect(12, 86, 64, 72));
  p.setPen(QPen(teal, 1));
  for (int y = 100; y <= 148; y += 8) p.drawLine(20, y, 68, y);
  p.setPen(Qt::NoPen);
  p.setBrush(kGold);
  QPainterPath corner;
  corner.moveTo(62, 87);
  corner.lineTo(75, 87);
  corner.lineTo(75, 100);
  corner.closeSubpath();
  p.fillPath(corner, kGold);

  // The word underneath.
  DrawCaption(p, QRect(0, 166, 88, 20), QStringLiteral("CLIENTS"), 12, 1);
}

}  // namespace

int main(int argc, char** argv) {
  return RunPictureProgram(argc, argv, QSize(88, 196), Draw);
}
