// Template 1700: "Shift Start" (which also ends a shift in progress).
#pragma once

#include "platform/dialog_template.h"

namespace credora::resources {

inline constexpr int kShiftDialog = 1700;

enum ShiftControl : int {
  kLastRepLabel = 1701,
  kLastRepValue = 1702,
  kStockOnHandLabel = 1703,
  kStockOnHandValue = 1704,
  kConsentBox = 1705,
  kRepNameLabel = 1706,
  kRepNameBox = 1707,
  kStartShiftButton = 1708,
  kConsentFrame = 1709,
};

const platform::DialogTemplate& ShiftTemplate();

}  // namespace credora::resources
