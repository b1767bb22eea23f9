#include "picture_program.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

namespace credora::artwork {

void DrawCaption(QPainter& p, const QRect& box, const QString& text, int pixelSize,
                 int letterSpacing) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixelSize);
  font.setBold(true);
  font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
  p.setFont(font);
  p.setPen(kRust);
  p.drawText(box, Qt::AlignCenter, text);
}

int RunPictureProgram(int argc, char** argv, QSize size, void (*draw)(QPainter& p)) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output.png>\n", argv[0]);
    return 2;
  }
  QImage canvas(size, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  QPainter p(&canvas);
  p.setRenderHint(QPainter::Antialiasing, false);
  draw(p);
  p.end();
  const QImage indexed = canvas.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
  return indexed.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}

}  // namespace credora::artwork
