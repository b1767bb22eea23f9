#include "preview/page_setup.h"

#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "platform/dialog.h"
#include "platform/printing.h"
#include "preview/page_view.h"
#include "preview/preview_frame.h"
#include "preview/preview_state.h"
#include "preview/print_preview.h"

namespace credora::preview {
namespace {

QMarginsF Inches(const Margins& thou) {
  return {thou.left / 1000.0, thou.top / 1000.0, thou.right / 1000.0, thou.bottom / 1000.0};
}

int Thou(double value, QPageLayout::Unit unit) {
  return static_cast<int>(std::lround(value * platform::ThouPerUnit(unit)));
}

// The page size's own definition, so that a sheet defined in millimetres is converted once.
QSize PaperThou(const QPageSize& size) {
  const QSizeF defined = size.definitionSize();
  const auto unit = static_cast<QPageLayout::Unit>(size.definitionUnits());
  return {Thou(defined.width(), unit), Thou(defined.height(), unit)};
}

}  // namespace

QPageLayout PageSetupLayout(const PrinterSetup& setup) {
  const bool landscape = setup.paperWidth > setup.paperHeight;
  const QSizeF upright = landscape ? QSizeF(setup.paperHeight / 1000.0, setup.paperWidth / 1000.0)
                                   : QSizeF(setup.paperWidth / 1000.0, setup.paperHeight / 1000.0);
  return QPageLayout(QPageSize(upright, QPageSize::Inch, QString(), QPageSize::FuzzyMatch),
                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     Inches(setup.margins), QPageLayout::Inch, Inches(setup.minimum));
}

void TakePageLayout(PrinterSetup& setup, const QPageLayout& layout) {
  QSize paper = PaperThou(layout.pageSize());
  if (layout.orientation() == QPageLayout::Landscape) paper.transpose();
  setup.paperWidth = paper.width();
  setup.paperHeight = paper.height();

  const QMarginsF margins = layout.margins();
  const QPageLayout::Unit unit = layout.units();
  setup.margins.left = std::max(setup.minimum.left, Thou(margins.left(), unit));
  setup.margins.top = std::max(setup.minimum.top, Thou(margins.top(), unit));
  setup.margins.right = std::max(setup.minimum.right, Thou(margins.right(), unit));
  setup.margins.bottom = std::max(setup.minimum.bottom, Thou(margins.bottom(), unit));
}

bool PageSetup(QWidget* owner) {
  if (!State().setUp) PreviewSetup();
  PreviewState& state = State();
  std::unique_ptr<QPrinter> printer = CreatePrinterDC(state.printer);
  bool accepted = false;
  if (printer) {
    printer->setPageLayout(PageSetupLayout(state.printer));
    QPageSetupDialog dialog(printer.get(), owner);
    dialog.setObjectName(QStringLiteral("PageSetup"));
    accepted = platform::RunModalWindow(dialog, kPageSetupWindowKey) == QDialog::Accepted;
    // The dialog hands what the user chose to the printer when it is accepted.
    if (accepted) TakePageLayout(state.printer, printer->pageLayout());
  }
  state.metrics = ComputePageMetrics(state.printer);
  return accepted;
}

void PreviewFrame::pageSetup(int) {
  const PrinterSetup before = State().printer;
  // The first shown page stays; the page range pulls back when the document got shorter.
  if (PageSetup(this) && !repaginate()) {
    // Cancelled: the pages stay as they were, and so does the paper they were made for.
    State().printer = before;
    State().metrics = ComputePageMetrics(before);
  }
}

}  // namespace credora::preview
