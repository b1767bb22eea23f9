#include "platform/printing.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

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
      if (paperWidthThou <= 0 || paperHeightThou <= 0) {
        paperWidthThou = kPdfPaperWidthThou;
        paperHeightThou = kPdfPaperHeightThou;
      }
      break;
  }
  if (paperWidthThou > 0 && paperHeightThou > 0) {
    printer->setPageSize(QPageSize(QSizeF(paperWidthThou / 1000.0, paperHeightThou / 1000.0),
                                   QPageSize::Inch, QString(), QPageSize::FuzzyMatch));
  }
  // Margins at the printer's own minimum: the page origin is then the corner of the printable
  // area, and the printable area is what the paper can take (all of it for a PDF).
  printer->setFullPage(false);
  const QPageLayout layout = printer->pageLayout();
  printer->setPageMargins(layout.minimumMargins(), layout.units());
  return printer;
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
