// Reads a printed PDF back as words with their places on each sheet, through pdftotext of
// poppler-utils (installed by scripts/deps.sh).
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <string>
#include <vector>

namespace credora::preview::fixture {

struct PdfWord {
  std::string text;
  double left, top, right, bottom;  // points from the sheet's top left corner
};

struct PdfSheet {
  double width = 0, height = 0;  // points
  std::vector<PdfWord> words;
};

inline bool HavePdfToText() {
  return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// The sheets of the PDF in order; empty when the file cannot be read.
inline std::vector<PdfSheet> ReadPdf(const QString& file) {
  QProcess tool;
  tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
  if (!tool.waitForFinished(60000) || tool.exitCode() != 0) return {};
  const QString html = QString::fromUtf8(tool.readAllStandardOutput());

  static const QRegularExpression page(
      QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
  static const QRegularExpression word(QStringLiteral(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
  std::vector<PdfSheet> sheets;
  for (const QString& line : html.split(QLatin1Char('\n'))) {
    if (const QRegularExpressionMatch m = page.match(line); m.hasMatch()) {
      sheets.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
    } else if (const QRegularExpressionMatch w = word.match(line);
               w.hasMatch() && !sheets.empty()) {
      QString text = w.captured(5);
      text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
      text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
      text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
      text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
      sheets.back().words.push_back({text.toStdString(), w.captured(1).toDouble(),
                                     w.captured(2).toDouble(), w.captured(3).toDouble(),
                                     w.captured(4).toDouble()});
    }
  }
  return sheets;
}

}  // namespace credora::preview::fixture
