#include "preview/printer_setup.h"

#include <QPrinter>

#include "preview/page_arithmetic.h"

namespace credora::preview {

namespace {

// Dots of a device to thousandths of an inch.
int Thou(int dots, int dotsPerInch) {
  return MulDivRound(dots, 1000, dotsPerInch);
}

int Twips(int thou) {
  return MulDivRound(thou, 1440, 1000);
}

}  // namespace

PrinterSetup LoadPrinterDefaults() {
  PrinterSetup setup;
  setup.printer = platform::DefaultPrinter();
  setup.margins = kDefaultMargins;
  std::unique_ptr<QPrinter> printer = CreatePrinterDC(setup);
  if (!printer) return setup;
  TakePaperFromDevice(setup, platform::CapsOf(*printer));
  return setup;
}

void TakePaperFromDevice(PrinterSetup& setup, const platform::DeviceCaps& caps) {
  setup.paperWidth = Thou(caps.physicalWidth, caps.dpiX);
  setup.paperHeight = Thou(caps.physicalHeight, caps.dpiY);
  setup.minimum.left = Thou(caps.offsetX, caps.dpiX);
  setup.minimum.top = Thou(caps.offsetY, caps.dpiY);
  setup.minimum.right =
      setup.paperWidth - setup.minimum.left - Thou(caps.printableWidth, caps.dpiX);
  setup.minimum.bottom =
      setup.paperHeight - setup.minimum.top - Thou(caps.printableHeight, caps.dpiY);
}

PageMetrics ComputePageMetrics(const PrinterSetup& setup) {
  PageMetrics m;
  m.W = Twips(setup.paperWidth);
  m.H = Twips(setup.paperHeight);
  m.mL = Twips(setup.margins.left);
  m.mT = Twips(setup.margins.top);
  m.mR = Twips(setup.margins.right);
  m.mB = Twips(setup.margins.bottom);
  m.nL = Twips(setup.minimum.left);
  m.nT = Twips(setup.minimum.top);
  m.nR = Twips(setup.minimum.right);
  m.nB = Twips(setup.minimum.bottom);
  return m;
}

std::unique_ptr<QPrinter> CreatePrinterDC(const PrinterSetup& setup) {
  return platform::CreatePrinter(setup.printer, setup.paperWidth, setup.paperHeight);
}

}  // namespace credora::preview
