#include "preview/print_document.h"

#include <QDir>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <string>

#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/printing.h"
#include "platform/rich_text_fonts.h"
#include "preview/page_arithmetic.h"
#include "preview/page_painter.h"
#include "preview/preview_frame.h"
#include "preview/preview_state.h"
#include "preview/print_preview.h"

namespace credora::preview {
namespace {

constexpr int kFooterHeightTwips = 200;  // 10 point

// The footer's text stands with its bottom centre on the anchor.
void DrawFooter(QPainter& painter, QPoint anchor, const QString& text) {
  QFont font = platform::FontForFace("Courier New", kFooterHeightTwips);
  font.setWeight(QFont::Normal);
  painter.save();
  painter.setFont(font);
  painter.setPen(Qt::black);
  const int height = 4 * painter.fontMetrics().height();
  const int width = 2 * std::max(anchor.x(), 1);
  painter.drawText(QRect(anchor.x() - width / 2, anchor.y() - height, width, height),
                   Qt::AlignHCenter | Qt::AlignBottom | Qt::TextDontClip, text);
  painter.restore();
}

}  // namespace

std::vector<int> PagesToPrint(QAbstractPrintDialog::PrintRange range, int fromPage, int toPage,
                              const QPageRanges& listed, int pageCount) {
  int first = 1;
  int last = pageCount;
  if (range == QAbstractPrintDialog::PageRange) {
    first = std::max(fromPage, 1);
    last = std::min(toPage, pageCount);
  }
  std::vector<int> pages;
  for (int page = first; page <= last; ++page) {
    if (range == QAbstractPrintDialog::PageRange && !listed.isEmpty() && !listed.contains(page)) {
      continue;
    }
    pages.push_back(page);
  }
  return pages;
}

int PrintPages(QPrinter& printer, platform::RichText& text, const Pagination& pagination,
               const PageMetrics& metrics, bool pageNumbers, const std::vector<int>& pages) {
  if (pages.empty()) return 0;  // a job of no pages would still give a blank sheet
  QPainter painter;
  if (const int error = platform::BeginPrintJob(painter, printer)) return error;

  // The printable area's bottom centre; the text block from the margins, counted from the
  // printable area's corner.
  const QPoint footerAnchor(RoundedQuotient(printer.width(), 2), printer.height());
  const platform::TwipRect block{metrics.mL, metrics.mT, metrics.W - metrics.mR,
                                 metrics.H - metrics.mB};
  bool first = true;
  for (const int page : pages) {
    if (!first) printer.newPage();
    first = false;
    if (pageNumbers) DrawFooter(painter, footerAnchor, PageFooterText(page, pagination.pageCount));
    text.render(painter, pagination.pageRange(page), block);
  }
  painter.end();
  text.releaseLayout();
  return 0;
}

void PrintDocument(QWidget* owner, platform::RichText& control) {
  if (!State().setUp) PreviewSetup();
  PreviewState& state = State();
  const bool hasSelection = !control.selection().empty();
  // The dialog offers the page numbers of the whole document; what is printed are the pages
  // of the preview, which may be the selection's only.
  const int wholeCount =
      Paginate(control, state.metrics, false, state.pageNumbers, state.screenDpi).pageCount;

  std::unique_ptr<QPrinter> printer = CreatePrinterDC(state.printer);
  if (!printer) return;
  printer->setDocName(QString::fromLatin1(kPrintJobName));
  printer->setCopyCount(1);
  if (printer->outputFormat() == QPrinter::PdfFormat && printer->outputFileName().isEmpty()) {
    printer->setOutputFileName(QDir::current().absoluteFilePath(kDefaultPdfFileName));
  }

  QPrintDialog dialog(printer.get(), owner);
  dialog.setObjectName(QStringLiteral("Print"));
  // Printing to a file stays offered: without a print server it is the only printer.
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, hasSelection);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  dialog.setMinMax(1, wholeCount);
  dialog.setFromTo(1, wholeCount);
  dialog.setPrintRange(hasSelection && state.selectionOnly ? QAbstractPrintDialog::Selection
                                                           : QAbstractPrintDialog::AllPages);

  if (platform::RunModalWindow(dialog, kPrintWindowKey) == QDialog::Accepted) {
    const std::vector<int> pages =
        PagesToPrint(dialog.printRange(), dialog.fromPage(), dialog.toPage(), printer->pageRanges(),
                     state.pagination.pageCount);
    // The paper the pages were laid out for, whatever the dialog's properties made of it.
    platform::SetPaper(*printer, state.printer.paperWidth, state.printer.paperHeight);
    const int error =
        PrintPages(*printer, control, state.pagination, state.metrics, state.pageNumbers, pages);
    if (error != 0) {
      platform::MessageBox(owner, kPrintErrorText + std::to_string(error), kPrintJobName,
                           platform::kMbOk | platform::kMbIconWarning);
    }
  }
  // The printer chosen last, and where the PDF printer wrote, serve the next print.
  state.printer.printer = platform::PrinterIdOf(*printer);
}

void PreviewFrame::print(int) {
  PrintDocument(this, text_);
}

}  // namespace credora::preview
