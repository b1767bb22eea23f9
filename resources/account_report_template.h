// Template 2200: "Account Report", choosing the client whose account detail report is printed.
#pragma once

#include "platform/dialog_template.h"

namespace credora::resources::account_report {

inline constexpr int kDialog = 2200;

enum Control : int {
  kFindButton = 2201,
  kAccountLabel = 2202,
  kReviewFrame = 2203,
  kSurnameLabel = 2204,
  kIdLabel = 2205,
  kAccountValue = 2206,
  kSurnameValue = 2207,
  kIdValue = 2208,
  kReportButton = 2209,
};

const platform::DialogTemplate& Template();

}  // namespace credora::resources::account_report
