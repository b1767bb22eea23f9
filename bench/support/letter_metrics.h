// The page the document benchmarks paginate for: the PDF printer's letter paper.
#pragma once

#include "platform/printing.h"
#include "preview/printer_setup.h"

namespace credora::bench {

inline preview::PageMetrics LetterMetrics() {
  preview::PrinterSetup setup;
  setup.printer = {platform::PrinterId::Kind::Pdf, {}};
  setup.paperWidth = platform::kPdfPaperWidthThou;
  setup.paperHeight = platform::kPdfPaperHeightThou;
  return preview::ComputePageMetrics(setup);
}

}  // namespace credora::bench
