// Shift start and end (template 1700). Opened while a shift is in progress, the dialog ends it
// instead of starting one: it prepares the cash-up figures, has the cash-up report produced,
// resets the shift's counts and is never shown.
#pragma once

#include <functional>

#include "documents/cash_up_figures.h"
#include "platform/dialog.h"
#include "store/records.h"

namespace credora {

void RunShift(platform::Dialog& owner);

// Produces the cash-up report of the shift that is ending, owned by the shift dialog. It runs
// after the opening stock has been moved and before the counts are reset; the company name and
// the consultant are in the branch record. Until a document is installed, nothing is produced.
using CashUpDocument = std::function<void(platform::Dialog& owner, const CashUpFigures&)>;
void SetCashUpDocument(CashUpDocument document);

}  // namespace credora
