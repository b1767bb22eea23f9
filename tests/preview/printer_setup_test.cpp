// Printer set-up: the default printer (a print queue or the built-in PDF printer), its paper
// and unprintable borders, and the page metrics in twips.
#include "preview/printer_setup.h"

#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPrinter>

namespace credora::preview {
namespace {

using platform::PrinterId;

class PrinterSetupTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::SetDefaultPrinterSource({}); }
};

TEST_F(PrinterSetupTest, PaperAndUnprintableBordersFromWhatThePrinterReports) {
  struct Case {
    const char* name;
    platform::DeviceCaps caps;
    int paperWidth, paperHeight;
    Margins minimum;
  };
  const Case cases[] = {
      {"PDF, Letter at 1200 dpi", {1200, 1200, 10200, 13200, 0, 0, 10200, 13200}, 8500, 11000, {}},
      {"laser, Letter at 600 dpi",
       {600, 600, 5100, 6600, 100, 100, 4900, 6400},
       8500,
       11000,
       {167, 167, 166, 166}},
      {"A4 at 300 dpi, unequal borders",
       {300, 300, 2480, 3508, 50, 40, 2380, 3378},
       8267,
       11693,
       {167, 133, 167, 300}},
      {"different resolutions across and down",
       {600, 300, 5100, 3300, 60, 30, 4980, 3240},
       8500,
       11000,
       {100, 100, 100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrinterSetup setup;
    TakePaperFromDevice(setup, c.caps);
    EXPECT_EQ(setup.paperWidth, c.paperWidth);
    EXPECT_EQ(setup.paperHeight, c.paperHeight);
    EXPECT_EQ(setup.minimum, c.minimum);
  }
}

TEST_F(PrinterSetupTest, WithoutAPrintServerTheBuiltInPdfPrinterTakesLetter) {
  platform::SetDefaultPrinterSource([] { return PrinterId{PrinterId::Kind::Pdf, {}}; });
  const PrinterSetup setup = LoadPrinterDefaults();
  EXPECT_EQ(setup.printer.kind, PrinterId::Kind::Pdf);
  EXPECT_EQ(setup.paperWidth, 8500);
  EXPECT_EQ(setup.paperHeight, 11000);
  // A printer's border of a quarter inch, so that what is placed from it stays on the sheet.
  EXPECT_EQ(setup.minimum, (Margins{250, 250, 250, 250}));
  EXPECT_EQ(setup.margins, (Margins{1000, 750, 1000, 750}));

  const PageMetrics metrics = ComputePageMetrics(setup);
  EXPECT_EQ(metrics.W, 12240);
  EXPECT_EQ(metrics.H, 15840);

  const auto printer = CreatePrinterDC(setup);
  ASSERT_NE(printer, nullptr);
  EXPECT_EQ(printer->outputFormat(), QPrinter::PdfFormat);
  EXPECT_EQ(printer->resolution(), 1200);
  EXPECT_EQ(printer->pageLayout().pageSize().id(), QPageSize::Letter);
}

TEST_F(PrinterSetupTest, WithNoPrinterAtAllThereIsNoPaperAndNoDeviceContext) {
  platform::SetDefaultPrinterSource([] { return PrinterId{}; });
  const PrinterSetup setup = LoadPrinterDefaults();
  EXPECT_EQ(setup.printer.kind, PrinterId::Kind::None);
  EXPECT_EQ(setup.paperWidth, 0);
  EXPECT_EQ(setup.paperHeight, 0);
  EXPECT_EQ(setup.margins, kDefaultMargins);
  EXPECT_EQ(CreatePrinterDC(setup), nullptr);
}

TEST_F(PrinterSetupTest, AQueueThatIsGoneGivesNoDeviceContext) {
  PrinterSetup setup;
  setup.printer = {PrinterId::Kind::Queue, "no such queue on this machine"};
  EXPECT_EQ(CreatePrinterDC(setup), nullptr);
}

TEST_F(PrinterSetupTest, PdfPrinterKeepsAPaperChosenLater) {
  PrinterSetup setup;
  setup.printer = {PrinterId::Kind::Pdf, {}};
  setup.paperWidth = 8268;  // A4
  setup.paperHeight = 11693;
  const auto printer = CreatePrinterDC(setup);
  ASSERT_NE(printer, nullptr);
  EXPECT_EQ(printer->pageLayout().pageSize().id(), QPageSize::A4);
}

}  // namespace
}  // namespace credora::preview
