// Printing: the pages of the preview, each as the preview shows it, on the printer the user
// chooses in the print dialog.
#pragma once

#include <QAbstractPrintDialog>
#include <QPageRanges>
#include <vector>

#include "platform/rich_text.h"
#include "preview/pagination.h"
#include "preview/printer_setup.h"

class QPrinter;
class QWidget;

namespace credora::preview {

// The key under which a test's script acts in the print dialog.
inline constexpr const char* kPrintWindowKey = "Print";
// The print job's name, also the caption of its error message.
inline constexpr const char* kPrintJobName = "Print document";
inline constexpr const char* kPrintErrorText = "Print Error ";  // followed by the error code
// Where the built-in PDF printer writes until the user chooses another file: the working
// directory, beside the data files, under the job's name.
inline constexpr const char* kDefaultPdfFileName = "Print document.pdf";

// The pages to print, in ascending order. All pages and Selection print the whole current
// pagination (so the preview's Selection Only decides, not the dialog); a page range prints
// from its first page to its last but not beyond the page count, and only the pages the
// user listed when the range has gaps ("1,3").
std::vector<int> PagesToPrint(QAbstractPrintDialog::PrintRange range, int fromPage, int toPage,
                              const QPageRanges& listed, int pageCount);

// Prints the pages on a printer whose page origin is the corner of its printable area: each
// page's text into the margins' rectangle from that corner, and with page numbers its footer
// at the bottom centre of the printable area. The page breaks are those of the pagination.
// Returns 0, or the system's error code when the job could not begin (nothing is printed).
int PrintPages(QPrinter& printer, platform::RichText& text, const Pagination& pagination,
               const PageMetrics& metrics, bool pageNumbers, const std::vector<int>& pages);

// Runs the print dialog, owned by `owner` (the preview frame), offering the page numbers of the
// whole document, and prints the chosen pages of the preview's pagination. A job that cannot
// begin is told in "Print Error %ld". The printer chosen, and the file the PDF printer wrote,
// are kept for the next print. The preview itself is not changed.
void PrintDocument(QWidget* owner, platform::RichText& control);

}  // namespace credora::preview
