// The worked loan invoice printed through the preview's Print command to the PDF printer: one
// sheet holding the preview's page word for word, its footer below the text. The PDF is kept
// for a person to look at (CREDORA_REVIEW_DIR, else /tmp/credora-review).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cstdlib>

#include "documents/document_sink.h"
#include "documents/host/rich_text_sink.h"
#include "documents/loan_invoice.h"
#include "tests/preview/frame_fixture.h"
#include "tests/preview/pdf_reader.h"
#include "tests/preview/print_dialog_script.h"
#include "tests/support/review_directory.h"
#include "tests/support/sample_records.h"

namespace credora::preview {
namespace {

using test::ReviewDirectory;

class PrintedInvoiceTest : public fixture::FrameTest {};

TEST_F(PrintedInvoiceTest, TheWorkedInvoicePrintsOnOneSheetAsThePreviewShowsIt) {
  if (!fixture::HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  platform::RichText control;
  {
    RichTextSink sink(control);
    CurrentDocumentScope current(sink);
    BuildLoanInvoice(test::WorkedBranch(), test::WorkedClient(), test::WorkedLoan(), "10:15:00");
  }
  auto frame = open(control);
  ASSERT_EQ(State().pagination.pageCount, 1);

  const QString file = ReviewDirectory() + "/worked-invoice-printed.pdf";
  QFile::remove(file);
  fixture::PrintAllTo(*frame, file);

  const std::vector<fixture::PdfSheet> sheets = fixture::ReadPdf(file);
  ASSERT_EQ(sheets.size(), 1u);
  const fixture::SheetText sheet = fixture::Split(sheets[0], State().metrics);
  EXPECT_EQ(sheet.footer, "-- Page 1 of 1 --");
  const std::vector<std::string> words = fixture::WordsOf(control, State().pagination.pageRange(1));
  EXPECT_EQ(sheet.body, words);
  // The declaration at the end is on paper whole.
  ASSERT_FALSE(sheet.body.empty());
  EXPECT_EQ(sheet.body.back(), words.back());
}

}  // namespace
}  // namespace credora::preview
