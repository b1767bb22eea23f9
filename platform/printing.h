// The printers the application can print on: the system's default print queue when there is
// one, otherwise a built-in PDF printer, so that a machine without a print server still
// previews its documents and prints them to a file.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QPageLayout>

class QPainter;
class QPrinter;

namespace credora::platform {

struct PrinterId {
  enum class Kind { None, Queue, Pdf };
  Kind kind = Kind::None;
  std::string queue;  // the queue's name for Kind::Queue
  // Where the built-in PDF printer writes, as last chosen in the print dialog; empty until
  // one is chosen.
  std::string outputFile = {};
  friend bool operator==(const PrinterId&, const PrinterId&) = default;
};

// The built-in PDF printer uses US Letter (8.5 x 11 in), the paper the documents' columns and
// rules were laid out for; page set-up can choose another. It is set explicitly because Qt
// would otherwise pick A4 whatever the locale.
inline constexpr int kPdfPaperWidthThou = 8500;
inline constexpr int kPdfPaperHeightThou = 11000;
inline constexpr int kPdfResolution = 1200;
// The built-in PDF printer keeps a border of a quarter inch on every side out of its printable
// area, as a desktop printer does: the text block and the footer, placed from the printable
// area, then stay on a sheet printed from the PDF. A real queue reports its own border.
inline constexpr int kPdfUnprintableThou = 250;

// The printer a document prints on unless the user picks another.
PrinterId DefaultPrinter();

// Replaces where DefaultPrinter() looks (tests simulate a machine without any printer); an
// empty function restores the system's default queue with the PDF printer behind it.
using DefaultPrinterSource = std::function<PrinterId()>;
void SetDefaultPrinterSource(DefaultPrinterSource source);

// A printer for the id with the paper given in thousandths of an inch (0 x 0: the printer's
// own default paper), drawing from the corner of its printable area. Null for Kind::None or
// when the queue is gone.
std::unique_ptr<QPrinter> CreatePrinter(const PrinterId& id, int paperWidthThou = 0,
                                        int paperHeightThou = 0);

// Puts paper of this width and height (thousandths of an inch, as it lies: wider than high is
// landscape) into the printer, with the page origin at the corner of its printable area (a
// quarter inch in from the paper's corner for PDF output).
void SetPaper(QPrinter& printer, int paperWidthThou, int paperHeightThou);

// The printer a print dialog left the QPrinter set to.
PrinterId PrinterIdOf(const QPrinter& printer);

// Thousandths of an inch in one unit of a page layout or page size.
double ThouPerUnit(QPageLayout::Unit unit);

// Begins a print job on the printer. Returns 0 when it began, else the system's error code of
// the failure (EIO when the system gave none).
int BeginPrintJob(QPainter& painter, QPrinter& printer);

// What a printer reports about its page, in its own dots.
struct DeviceCaps {
  int dpiX = 0;
  int dpiY = 0;
  int physicalWidth = 0;  // the whole paper
  int physicalHeight = 0;
  int offsetX = 0;  // from the paper's corner to the printable area's
  int offsetY = 0;
  int printableWidth = 0;
  int printableHeight = 0;
};
DeviceCaps CapsOf(QPrinter& printer);

}  // namespace credora::platform
