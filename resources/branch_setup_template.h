// Template 1500: "Branch Set-Up".
#pragma once

#include "platform/dialog_template.h"

namespace credora::resources {

inline constexpr int kBranchSetUpDialog = 1500;

enum BranchSetUpControl : int {
  kRateMinimumNote = 1501,
  kCompanyNameLabel = 1502,
  kAddress1Label = 1503,
  kAddress2Label = 1504,
  kAddress3Label = 1505,
  kTelephoneLabel = 1506,
  kFacsimileLabel = 1507,
  kCompanyNumberLabel = 1508,
  kVatNumberLabel = 1509,
  kFixedLoanRateBox = 1510,
  kApplyButton = 1511,
  kConsultantLabel = 1512,
  kRatePercentNote = 1515,
  kCompanyNameBox = 1516,
  kAddress1Box = 1517,
  kAddress2Box = 1518,
  kAddress3Box = 1519,
  kTelephoneBox = 1520,
  kFacsimileBox = 1521,
  kCompanyNumberBox = 1522,
  kVatNumberBox = 1523,
  kFixedLoanRateLabel = 1524,
  kConsultantBox = 1525,
  kBranchNumberLabel = 1526,
  kBranchNumberBox = 1527,
  kInvoiceCounterLabel = 1528,
  kReceiptCounterLabel = 1529,
  kAccountCounterLabel = 1530,
  kAccountCounterBox = 1531,
  kInvoiceCounterBox = 1532,
  kReceiptCounterBox = 1533,
};

const platform::DialogTemplate& BranchSetUpTemplate();

}  // namespace credora::resources
