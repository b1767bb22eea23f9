// Template 1600: "Stock Control".
#pragma once

#include "platform/dialog_template.h"

namespace credora::resources {

inline constexpr int kStockControlDialog = 1600;

enum StockControlControl : int {
  kUnitsOnHandLabel = 1601,
  kBookOutButton = 1602,
  kUnitsOnHandValue = 1603,
  kBookInButton = 1604,
  kReasonLabel = 1605,
  kUnitsBox = 1606,
  kUnitsLabel = 1607,
  kReasonBox = 1608,
};

const platform::DialogTemplate& StockControlTemplate();

}  // namespace credora::resources
