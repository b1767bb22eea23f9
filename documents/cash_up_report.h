// The cash-up report that closes a shift: how the stock moved and what the shift handled.
#pragma once

#include <string_view>

#include "documents/cash_up_figures.h"
#include "store/records.h"

namespace credora {

// Writes the report into the current document; `date` ("yyyyMMdd") and `time` are made
// when the shift end runs it.
void BuildCashUpReport(const BranchRecord& branch, const CashUpFigures& figures,
                       std::string_view date, std::string_view time);

}  // namespace credora
