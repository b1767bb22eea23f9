// Template 1000: the main dialog, "Credora v1.0".
#pragma once

#include "platform/dialog_template.h"

namespace credora::resources {

inline constexpr int kMainDialog = 1000;

enum MainDialogControl : int {
  kPasswordBox = 1005,
  kWorkstationHeading = 1006,
  kAdministratorHeading = 1007,
  kPasswordLabel = 1008,
  kShiftButton = 1010,
  kAccountsButton = 1001,
  kLoanButton = 1002,
  kPaymentButton = 1003,
  kAccountReportButton = 1004,
  kBranchSetUpButton = 1019,
  kStockButton = 1009,
  kCashFlowButton = 1011,
  kClearButton = 1013,
  kAboutButton = 1012,
};

// Where the main picture is painted, in pixels of the dialog's client area.
inline constexpr int kMainPictureX = 155;
inline constexpr int kMainPictureY = 195;
inline constexpr int kMainPictureWidth = 140;
inline constexpr int kMainPictureHeight = 90;

const platform::DialogTemplate& MainDialogTemplate();

}  // namespace credora::resources
