// Draws bitmap 301, the picture of the main dialog: 140 x 90 pixels, 8 bits per pixel, white
// wherever the dialog's background is to show through (the dialog combines it by AND).
//
//   draw_main_picture <output.png>
//
// The PNG it writes is kept in resources/pictures/301.png; run this again only to change it.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

QImage Draw() {
  QImage canvas(140, 90, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  QPainter p(&canvas);
  p.setRenderHint(QPainter::Antialiasing, false);

  const QColor navy(28, 52, 110);
  const QColor gold(214, 162, 32);
  const QColor goldEdge(150, 104, 10);
  const QColor rust(150, 36, 30);

  // A branch office: a pediment over four columns on a two-step base.
  QPainterPath roof;
  roof.moveTo(14, 26);
  roof.lineTo(47, 8);
  roof.lineTo(80, 26);
  roof.closeSubpath();
  p.fillPath(roof, navy);
  p.fillRect(16, 27, 63, 4, navy);
  for (int x : {20, 34, 48, 62}) p.fillRect(x, 33, 9, 27, navy);
  p.fillRect(14, 61, 67, 4, navy);
  p.fillRect(10, 66, 75, 4, navy);

  // A stack of coins beside it.
  for (int i = 0; i < 5; ++i) {
    const int top = 62 - i * 7;
    p.setPen(goldEdge);
    p.setBrush(gold);
    p.drawEllipse(QRect(92, top, 38, 10));
  }

  // The name underneath.
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(13);
  font.setBold(true);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
  p.setFont(font);
  p.setPen(rust);
  p.drawText(QRect(0, 72, 140, 18), Qt::AlignCenter, QStringLiteral("CREDORA"));
  p.end();

  // Eight bits per pixel, with pure white kept exactly white.
  QImage indexed = canvas.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
  return indexed;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output.png>\n", argv[0]);
    return 2;
  }
  return Draw().save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
