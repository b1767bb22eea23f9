// The two reports that are not opened by a client dialog: the cash-up report of a shift that
// ends and the administrator's cash flow statement of the whole loan book.
#pragma once

#include "documents/cash_up_figures.h"
#include "platform/dialog.h"

namespace credora {

// The cash-up report with the figures the shift end prepared, the company name and the shift
// consultant of the branch record in memory, and today's date and time. Owned by the shift
// dialog; returns when the user has finished with the preview.
void ShowCashUpReport(platform::Dialog& owner, const CashUpFigures& figures);

// The cash flow statement of every loan in the loan file, as of today. Owned by the main
// dialog, behind the admin gate.
void ShowCashFlowStatement(platform::Dialog& owner);

}  // namespace credora
