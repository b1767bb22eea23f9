// Draws bitmap 302, the picture of the account dialog: 88 x 196 pixels, 8 bits per pixel,
// white wherever the dialog's background is to show through (the dialog combines it by AND).
//
//   draw_account_picture <output.png>
//
// The PNG it writes is kept in resources/pictures/302.png; run this again only to change it.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

QImage Draw() {
  QImage canvas(88, 196, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  QPainter p(&canvas);
  p.setRenderHint(QPainter::Antialiasing, false);

  const QColor navy(28, 52, 110);
  const QColor teal(20, 120, 130);
  const QColor gold(214, 162, 32);
  const QColor rust(150, 36, 30);

  // A client: head and shoulders.
  p.setPen(Qt::NoPen);
  p.setBrush(navy);
  p.drawEllipse(QRect(30, 10, 28, 30));
  QPainterPath shoulders;
  shoulders.moveTo(14, 74);
  shoulders.cubicTo(14, 50, 28, 44, 44, 44);
  shoulders.cubicTo(60, 44, 74, 50, 74, 74);
  shoulders.closeSubpath();
  p.fillPath(shoulders, navy);

  // The client's card in the file: a ruled page with a gold corner.
  p.setPen(QPen(teal, 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRect(12, 86, 64, 72));
  p.setPen(QPen(teal, 1));
  for (int y = 100; y <= 148; y += 8) p.drawLine(20, y, 68, y);
  p.setPen(Qt::NoPen);
  p.setBrush(gold);
  QPainterPath corner;
  corner.moveTo(62, 87);
  corner.lineTo(75, 87);
  corner.lineTo(75, 100);
  corner.closeSubpath();
  p.fillPath(corner, gold);

  // The word underneath.
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(12);
  font.setBold(true);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
  p.setFont(font);
  p.setPen(rust);
  p.drawText(QRect(0, 166, 88, 20), Qt::AlignCenter, QStringLiteral("CLIENTS"));
  p.end();

  // Eight bits per pixel, with pure white kept exactly white.
  return canvas.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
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
