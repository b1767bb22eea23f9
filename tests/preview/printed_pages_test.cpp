// The built-in PDF printer prints the very pages the preview shows: the same page table drives
// both, and every printed page ends where its preview page ends.
#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include "preview/page_painter.h"
#include "preview/pagination.h"
#include "preview/printer_setup.h"
#include "tests/preview/document_fixture.h"
#include "tests/support/review_directory.h"

namespace credora::preview {
namespace {

TEST(PrintedPages, APdfOfThePreviewPagesHoldsEachPageWhole) {
  platform::RichText text;
  fixture::WriteRows(text, 200);
  PrinterSetup setup;
  setup.printer = {platform::PrinterId::Kind::Pdf, {}};
  auto probe = CreatePrinterDC(setup);
  ASSERT_NE(probe, nullptr);
  TakePaperFromDevice(setup, platform::CapsOf(*probe));
  const PageMetrics m = ComputePageMetrics(setup);

  for (bool pageNumbers : {true, false}) {
    SCOPED_TRACE(pageNumbers);
    const Pagination pagination = Paginate(text, m, false, pageNumbers, 96);
    ASSERT_GE(pagination.pageCount, 3);

    QTemporaryDir dir;
    const QString file = dir.filePath("pages.pdf");
    auto printer = CreatePrinterDC(setup);
    printer->setOutputFileName(file);
    QPainter painter(printer.get());
    // The text block from the margins; the printable area's corner is the paper's.
    const platform::TwipRect rect{m.mL, m.mT, m.W - m.mR, m.H - m.mB};
    for (int page = 1; page <= pagination.pageCount; ++page) {
      if (page > 1) printer->newPage();
      EXPECT_EQ(text.render(painter, pagination.pageRange(page), rect),
                pagination.pageRange(page).end);
      if (pageNumbers) {
        painter.drawText(QRect(0, 0, printer->width(), printer->height()),
                         Qt::AlignHCenter | Qt::AlignBottom,
                         PageFooterText(page, pagination.pageCount));
      }
    }
    painter.end();

    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(
        bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "),
        pagination.pageCount);
    if (pageNumbers) {
      const QString kept = test::ReviewFile("preview-pages.pdf");
      QFile::remove(kept);  // copy does not replace
      QFile::copy(file, kept);
    }
  }
}

}  // namespace
}  // namespace credora::preview
