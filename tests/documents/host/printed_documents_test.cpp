// The worked documents printed to PDF as the preview paginates them: each page recorded as the
// preview records it and played back on the preview's own printer. The files are kept for a
// person to look at (CREDORA_REVIEW_DIR, else /tmp/credora-review).
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <cstdlib>
#include <string>

#include "documents/cash_flow_statement.h"
#include "documents/document_sink.h"
#include "documents/host/document_host.h"
#include "documents/host/rich_text_sink.h"
#include "documents/loan_invoice.h"
#include "platform/printing.h"
#include "platform/scripted_user.h"
#include "preview/page_painter.h"
#include "preview/preview_state.h"
#include "preview/print_preview.h"
#include "preview_watch.h"
#include "tests/support/review_directory.h"
#include "tests/support/sample_records.h"
#include "tests/support/task_scripts.h"

namespace credora::host_test {
namespace {

using test::ReviewDirectory;

// Prints the document that the open preview shows, page by page, and returns the pages
// printed; every page must end where the preview's page table says.
int PrintShownDocument(platform::RichText& control, const QString& file) {
  const preview::PreviewState& state = preview::State();
  std::unique_ptr<QPrinter> printer = preview::CreatePrinterDC(state.printer);
  EXPECT_NE(printer, nullptr);
  if (!printer) return 0;
  printer->setOutputFileName(file);
  const preview::PageMetrics& m = state.metrics;
  QPainter painter(printer.get());
  for (int page = 1; page <= state.pagination.pageCount; ++page) {
    if (page > 1) printer->newPage();
    QPicture picture;
    preview::RecordPage(picture, control, state.pagination, page, m, state.pageNumbers,
                        state.screenDpi);
    painter.save();
    // The printer draws from the corner of its printable area; the text block starts at the
    // margins, counted from the paper's corner.
    painter.translate((m.mL - m.nL) * printer->logicalDpiX() / double(platform::kTwipsPerInch),
                      (m.mT - m.nT) * printer->logicalDpiY() / double(platform::kTwipsPerInch));
    // The recording is in twips. Playing a picture back scales it from the picture's own
    // resolution to the printer's, so only that resolution is left to undo.
    painter.scale(picture.logicalDpiX() / double(platform::kTwipsPerInch),
                  picture.logicalDpiY() / double(platform::kTwipsPerInch));
    painter.drawPicture(0, 0, picture);
    painter.restore();
    const platform::CharRange range = state.pagination.pageRange(page);
    EXPECT_LT(range.start, range.end) << "page " << page << " is empty";
  }
  painter.end();
  return state.pagination.pageCount;
}

TEST(PrintedDocuments, TheWorkedDocumentsPrintWholeToPdf) {
  platform::SetDefaultPrinterSource([] {
    return platform::PrinterId{platform::PrinterId::Kind::Pdf, {}};
  });
  const BranchRecord branch = test::WorkedBranch();
  const AccountRecord client = test::WorkedClient();
  const std::vector<LoanRecord> loans = {
      test::WorkedLoan(),
      test::MakeLoan(
          {"1200009", "101", "20061006", "20070115", "28112006", "", 3, 500, 30, 650, 217, 50}),
  };
  struct Case {
    const char* file;
    DocumentBuilder build;
    const char* lastWords;
  };
  const Case cases[] = {
      {"worked-invoice.pdf",
       [&] { BuildLoanInvoice(branch, client, test::WorkedLoan(), "10:15:00"); },
       "Date .............................. "},
      {"worked-cash-flow.pdf",
       [&] { BuildCashFlowStatement(branch, "20061201", "08:00:00", test::LoansFrom(loans)); },
       "Total Amount on Loan\t:\t 1950.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QString file = ReviewDirectory() + "/" + c.file;
    QFile::remove(file);
    platform::ScriptedUser user;
    int pages = 0;
    std::string text;
    user.onWindow(preview::kPreviewWindowKey, [&](QDialog& window) {
      auto* sink = dynamic_cast<RichTextSink*>(CurrentDocument());
      ASSERT_NE(sink, nullptr);
      text = sink->control().text();
      pages = PrintShownDocument(sink->control(), file);
      window.close();
    });
    AnswerLastChance(user, 0);
    test::RunFromOwner(user, [&c](platform::Dialog& task) { ShowDocument(task, c.build); });
    EXPECT_TRUE(user.problems().empty()) << user.problems().front();

    // The declaration and the statement's last figure are on paper whole.
    ASSERT_GE(text.size(), std::string(c.lastWords).size());
    EXPECT_EQ(text.substr(text.size() - std::string(c.lastWords).size()), c.lastWords);
    EXPECT_EQ(pages, 1);
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_GT(bytes.size(), 2000);
  }
  platform::SetDefaultPrinterSource({});
}

}  // namespace
}  // namespace credora::host_test
