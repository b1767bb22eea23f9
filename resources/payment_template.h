// Template 2100: "Payment Receipt", an installment on a client's latest loan.
#pragma once

#include "platform/dialog.h"
#include "platform/dialog_template.h"

namespace credora::resources::payment {

inline constexpr int kDialog = 2100;

enum Control : int {
  kPaymentLabel = 2101,
  kPaymentBox = 2102,
  kFindButton = 2103,
  kAccountLabel = 2104,
  kSurnameLabel = 2105,
  kIdLabel = 2106,
  kAccountValue = 2107,
  kSurnameValue = 2108,
  kIdValue = 2109,
  kHistoryList = 2110,
  kHistoryHeading = 2111,
  kReceiptButton = 2112,
  kMinimumDueLabel = 2113,
  kMinimumDueValue = 2114,
  kActiveLoanLabel = 2115,
  kActiveLoanValue = 2116,
  kMaximumDueLabel = 2117,
  kMaximumDueValue = 2118,
  kMonthsLeftLabel = 2119,
  kMonthsLeftValue = 2120,
  kLastInvoiceLabel = 2121,
  kLastInvoiceValue = 2122,
  kPayableDateLabel = 2123,
  kPayableDateValue = 2124,
};

// The history list's columns, in order, and its item background.
inline constexpr platform::ListColumn kHistoryColumns[] = {
    {"Invoice #", 60, platform::Align::Left},
    {"Installment  ", 90, platform::Align::Centre},
    {"Balance Owing", 90, platform::Align::Centre},
    {"Months Left  ", 75, platform::Align::Centre},
};
inline constexpr unsigned char kHistoryRed = 240, kHistoryGreen = 119, kHistoryBlue = 164;

const platform::DialogTemplate& Template();

}  // namespace credora::resources::payment
