// Reads a printed PDF back as words with their places on each sheet, through pdftotext of
// poppler-utils (installed by scripts/deps.sh).
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rich_text.h"
#include "preview/printer_setup.h"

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

// The words of a range of the document, split at blanks as pdftotext splits a sheet's words.
inline std::vector<std::string> WordsOf(const platform::RichText& text, platform::CharRange range) {
  // The text shows a paragraph end as "\r\n", the positions count it as one.
  std::string plain;
  for (const char c : text.text()) {
    if (c != '\r') plain += c;
  }
  const std::size_t end = range.end < 0 ? plain.size() : static_cast<std::size_t>(range.end);
  std::istringstream in(plain.substr(static_cast<std::size_t>(range.start),
                                     end - static_cast<std::size_t>(range.start)));
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// A sheet's words above the bottom margin (the page's text) and below it (the footer). The
// text block is placed from the corner of the printable area.
struct SheetText {
  std::vector<std::string> body;
  std::string footer;
  std::vector<PdfWord> footerWords;
};

inline SheetText Split(const PdfSheet& sheet, const PageMetrics& m) {
  const double bottomMargin = (m.nT + m.H - m.mB) / 20.0;  // twips to points
  // pdftotext reads tabbed columns as blocks; put the words back in lines, left to right.
  std::vector<PdfWord> words = sheet.words;
  std::stable_sort(words.begin(), words.end(), [](const auto& a, const auto& b) {
    const long lineA = std::lround(a.top * 2);
    const long lineB = std::lround(b.top * 2);
    return lineA != lineB ? lineA < lineB : a.left < b.left;
  });
  SheetText out;
  for (const PdfWord& word : words) {
    if (word.top >= bottomMargin) {
      out.footer += (out.footer.empty() ? "" : " ") + word.text;
      out.footerWords.push_back(word);
    } else {
      out.body.push_back(word.text);
    }
  }
  return out;
}

}  // namespace credora::preview::fixture
