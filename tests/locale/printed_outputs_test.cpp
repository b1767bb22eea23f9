// The worked loan invoice as the preview shows it and as the PDF printer puts it on paper,
// recorded for the comparison between locales: the document's text, the preview's status
// texts, and every printed word with its place on the sheet.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <string>

#include "documents/document_sink.h"
#include "documents/host/rich_text_sink.h"
#include "documents/loan_invoice.h"
#include "tests/locale/transcript.h"
#include "tests/preview/frame_fixture.h"
#include "tests/preview/pdf_reader.h"
#include "tests/preview/print_dialog_script.h"
#include "tests/support/sample_records.h"

namespace credora::preview {
namespace {

using test::Record;

// Hundredths of a point, as whole numbers: the places compare exactly, never through text
// that a locale could write.
std::string Place(double points) {
  return std::to_string(std::lround(points * 100));
}

class PrintedOutputs : public fixture::FrameTest {};

TEST_F(PrintedOutputs, WorkedInvoiceShownAndPrinted) {
  ASSERT_TRUE(fixture::HavePdfToText()) << "pdftotext (poppler-utils) is not installed";
  platform::RichText control;
  {
    RichTextSink sink(control);
    CurrentDocumentScope current(sink);
    BuildLoanInvoice(test::WorkedBranch(), test::WorkedClient(), test::WorkedLoan(), "10:15:00");
  }
  Record("invoice text", control.text());
  auto frame = open(control);
  for (int part = 0; part < 3; ++part) {
    Record("preview status " + std::to_string(part), partText(*frame, part));
  }

  // A folder of its own: runs under several locales may print at the same time.
  const QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString file = folder.filePath(QStringLiteral("worked-invoice.pdf"));
  fixture::PrintAllTo(*frame, file);

  const std::vector<fixture::PdfSheet> sheets = fixture::ReadPdf(file);
  ASSERT_FALSE(sheets.empty()) << "nothing printed to " << file.toStdString();
  for (const fixture::PdfSheet& sheet : sheets) {
    Record("printed sheet", Place(sheet.width) + " x " + Place(sheet.height));
    for (const fixture::PdfWord& word : sheet.words) {
      Record("printed word", word.text + " at " + Place(word.left) + " " + Place(word.top) + " " +
                                 Place(word.right) + " " + Place(word.bottom));
    }
  }
}

}  // namespace
}  // namespace credora::preview
