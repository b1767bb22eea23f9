// The printer and the paper the preview paginates for, and the page geometry in twips.
#pragma once

#include <memory>

#include "platform/printing.h"

class QPrinter;

namespace credora::preview {

// Lengths in thousandths of an inch.
struct Margins {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const Margins&, const Margins&) = default;
};

inline constexpr Margins kDefaultMargins{1000, 750, 1000, 750};

// The printer set-up of the process: which printer, its paper and the margins.
struct PrinterSetup {
  platform::PrinterId printer;  // Kind::None until a printer is known
  int paperWidth = 0;           // thousandths of an inch
  int paperHeight = 0;
  Margins minimum;  // the printer's unprintable borders
  Margins margins = kDefaultMargins;
};

// The set-up in twips (1440 per inch), each value round(v·1440/1000).
struct PageMetrics {
  int W = 0, H = 0;
  int mL = 0, mT = 0, mR = 0, mB = 0;
  int nL = 0, nT = 0, nR = 0, nB = 0;
  int textWidth() const { return W - mL - mR; }
  int textHeight() const { return H - mT - mB; }
  friend bool operator==(const PageMetrics&, const PageMetrics&) = default;
};

// Takes the default printer with the default margins and measures its paper. Without a
// printer, paper and minimum margins stay 0.
PrinterSetup LoadPrinterDefaults();

// The paper size and the minimum margins from what a printer reports.
void TakePaperFromDevice(PrinterSetup& setup, const platform::DeviceCaps& caps);

PageMetrics ComputePageMetrics(const PrinterSetup& setup);

// A printer for the set-up; null when there is none.
std::unique_ptr<QPrinter> CreatePrinterDC(const PrinterSetup& setup);

}  // namespace credora::preview
