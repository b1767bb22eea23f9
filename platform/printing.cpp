#include "platform/printing.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cerrno>

namespace credora::platform {

namespace {

DefaultPrinterSource& Source() {
  static DefaultPrinterSource source;
  return source;
}

PrinterId SystemDefaultPrinter() {
  const QPrinterInfo queue = QPrinterInfo::defaultPrinter();
  if (!queue.isNull()) return {PrinterId::Kind::Queue, queue.printerName().toStdString()};
  return {PrinterId::Kind::Pdf, {}};
}

}  // namespace

PrinterId DefaultPrinter() {
  if (Source()) return Source()();
  return SystemDefaultPrinter();
}

void SetDefaultPrinterSource(DefaultPrinterSource source) {
  Source() = std::move(source);
}

std::unique_ptr<QPrinter> CreatePrinter(const PrinterId& id, int paperWidthThou,
                                        int paperHeightThou) {
  std::unique_ptr<QPrinter> printer;
  switch (id.kind) {
    case PrinterId::Kind::None:
      return nullptr;
    case PrinterId::Kind::Queue: {
      const QPrinterInfo queue = QPrinterInfo::printerInfo(QString::fromStdString(id.queue));
      if (queue.isNull()) return nullptr;
      printer = std::make_unique<QPrinter>(queue, QPrinter::HighResolution);
      break;
    }
    case PrinterId::Kind::Pdf:
      printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setResolution(kPdfResolution);
      if (!id.outputFile.empty()) {
        printer->setOutputFileName(QString::fromStdString(id.outputFile));
      }
      if (paperWidthThou <= 0 || paperHeightThou <= 0) {
        paperWidthThou = kPdfPaperWidthThou;
        paperHeightThou = kPdfPaperHeightThou;
      }
      break;
  }
  SetPaper(*printer, paperWidthThou, paperHeightThou);
  return printer;
}

void SetPaper(QPrinter& printer, int paperWidthThou, int paperHeightThou) {
  if (paperWidthThou > 0 && paperHeightThou > 0) {
    // Paper lying on its long side is the upright sheet turned, so that a printer that knows
    // the sheet by its name still finds it.
    const bool landscape = paperWidthThou > paperHeightThou;
    const QSizeF upright = landscape ? QSizeF(paperHeightThou / 1000.0, paperWidthThou / 1000.0)
                                     : QSizeF(paperWidthThou / 1000.0, paperHeightThou / 1000.0);
    printer.setPageSize(QPageSize(upright, QPageSize::Inch, QString(), QPageSize::FuzzyMatch));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  }
  // Margins at the printer's own minimum: the page origin is then the corner of the printable
  // area, and the printable area is what the paper can take. A PDF could take all of it; it
  // keeps a printer's border instead.
  printer.setFullPage(false);
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    const double inch = kPdfUnprintableThou / 1000.0;
    printer.setPageMargins(QMarginsF(inch, inch, inch, inch), QPageLayout::Inch);
    return;
  }
  const QPageLayout layout = printer.pageLayout();
  printer.setPageMargins(layout.minimumMargins(), layout.units());
}

PrinterId PrinterIdOf(const QPrinter& printer) {
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    return {PrinterId::Kind::Pdf, {}, printer.outputFileName().toStdString()};
  }
  return {PrinterId::Kind::Queue, printer.printerName().toStdString()};
}

double ThouPerUnit(QPageLayout::Unit unit) {
  // Points per unit, as the units are defined; a point is 1/72 inch.
  struct UnitSize {
    QPageLayout::Unit unit;
    double points;
  };
  static constexpr UnitSize kUnits[] = {
      {QPageLayout::Millimeter, 72.0 / 25.4},
      {QPageLayout::Point, 1.0},
      {QPageLayout::Inch, 72.0},
      {QPageLayout::Pica, 12.0},
      {QPageLayout::Didot, 1.065826771},
      {QPageLayout::Cicero, 12.789921252},
  };
  for (const UnitSize& entry : kUnits) {
    if (entry.unit == unit) return entry.points * 1000.0 / 72.0;
  }
  return 1000.0 / 72.0;
}

int BeginPrintJob(QPainter& painter, QPrinter& printer) {
  errno = 0;
  if (painter.begin(&printer)) return 0;
  return errno != 0 ? errno : EIO;
}

DeviceCaps CapsOf(QPrinter& printer) {
  DeviceCaps caps;
  const int resolution = printer.resolution();
  caps.dpiX = resolution;
  caps.dpiY = resolution;
  const QPageLayout layout = printer.pageLayout();
  const QRect full = layout.fullRectPixels(resolution);
  const QRect printable = layout.paintRectPixels(resolution);
  caps.physicalWidth = full.width();
  caps.physicalHeight = full.height();
  caps.offsetX = printable.left() - full.left();
  caps.offsetY = printable.top() - full.top();
  caps.printableWidth = printable.width();
  caps.printableHeight = printable.height();
  return caps;
}

}  // namespace credora::platform
