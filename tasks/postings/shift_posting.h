// Shift start and shift end.
#pragma once

#include <functional>
#include <string_view>

#include "documents/cash_up_figures.h"
#include "tasks/postings/posting_result.h"

namespace credora {

// Without the consent ticked or without a name: refused (incomplete fields). Otherwise the
// name becomes the shift consultant, the shift is in progress, and the name is logged.
PostingResult StartShift(bool consented, std::string_view name);

// Produces the cash-up report of the shift that ends.
using CashUpReport = std::function<void(const CashUpFigures& figures)>;

// The shift end, once the user has agreed to it: the cash-up figures are taken from the stock
// record, the opening stock becomes the units on hand (in memory, as the report sees it), the
// report is produced, and then the shift is posted as ended with its counts reset and the
// consultant logged. A failed posting leaves the records in memory as they were.
PostingResult EndShift(const CashUpReport& report);

}  // namespace credora
