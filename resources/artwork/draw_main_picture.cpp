// Draws bitmap 301, the picture of the main dialog: 140 x 90 pixels, 8 bits per pixel, white
// wherever the dialog's background is to show through (the dialog combines it by AND).
//
//   draw_main_picture <output.png>
//
// The PNG it writes is kept in resources/pictures/301.png; run this again only to change it.
#include <QPainterPath>

#include "picture_program.h"

namespace {

using namespace credora::artwork;

void Draw(QPainter& p) {
  const QColor goldEdge(150, 104, 10);

  // A branch office: a pediment over four columns on a two-step base.
  QPainterPath roof;
  roof.moveTo(14, 26);
  roof.lineTo(47, 8);
  roof.lineTo(80, 26);
  roof.closeSubpath();
  p.fillPath(roof, kNavy);
  p.fillRect(16, 27, 63, 4, kNavy);
  for (int x : {20, 34, 48, 62}) p.fillRect(x, 33, 9, 27, kNavy);
  p.fillRect(14, 61, 67, 4, kNavy);
  p.fillRect(10, 66, 75, 4, kNavy);

  // A stack of coins beside it.
  for (int i = 0; i < 5; ++i) {
    const int top = 62 - i * 7;
    p.setPen(goldEdge);
    p.setBrush(kGold);
    p.drawEllipse(QRect(92, top, 38, 10));
  }

  // The name underneath.
  DrawCaption(p, QRect(0, 72, 140, 18), QStringLiteral("CREDORA"), 13, 2);
}

}  // namespace

int main(int argc, char** argv) {
  return RunPictureProgram(argc, argv, QSize(140, 90), Draw);
}
