// Page set-up: the user chooses the paper and the margins the preview paginates for.
#pragma once

#include <QPageLayout>

#include "preview/printer_setup.h"

class QWidget;

namespace credora::preview {

// The key under which a test's script acts in the page set-up dialog.
inline constexpr const char* kPageSetupWindowKey = "Page Setup";

// The layout the dialog opens with: the set-up's paper as it lies, its margins, and its
// minimum margins as the least the dialog lets the user choose, all in inches.
QPageLayout PageSetupLayout(const PrinterSetup& setup);

// Takes the paper and the margins of an accepted layout into the set-up, in thousandths of an
// inch. A margin below the set-up's minimum margin becomes that minimum: the dialog's boxes
// round the minimum to their decimals, and a change of paper lets the dialog forget it.
void TakePageLayout(PrinterSetup& setup, const QPageLayout& layout);

// Runs the page set-up dialog on the preview's printer set-up, owned by `owner`, and
// recomputes the page metrics. The paper and the margins change only when the user accepts;
// the minimum margins stay those measured when the printer was set up. Returns whether the
// user accepted.
bool PageSetup(QWidget* owner);

}  // namespace credora::preview
