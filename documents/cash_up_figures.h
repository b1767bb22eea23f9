// The six texts the shift end prepares for the cash-up report, in the report's order.
#pragma once

#include <string>

#include "store/records.h"

namespace credora {

struct CashUpFigures {
  std::string endingStock;    // FormatAmount of the units on hand
  std::string startingStock;  // FormatAmount of the opening stock
  std::string payments;       // FormatLong of the shift's payments count
  std::string newAccounts;    // FormatLong of the shift's new-accounts count
  std::string invoices;       // FormatLong of the shift's invoices count
  std::string movement;       // FormatAmount of opening stock minus units on hand
};

// The figures of the shift recorded in the stock record, before its counts are reset.
CashUpFigures CashUpFiguresOf(const StockRecord& stock);

}  // namespace credora
