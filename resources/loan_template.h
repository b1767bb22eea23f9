// Template 2000: "Loan Transaction", issuing a loan to a client against the branch's stock.
#pragma once

#include "platform/dialog_template.h"

namespace credora::resources::loan {

inline constexpr int kDialog = 2000;

enum Control : int {
  kAccountLabel = 2001,
  kAccountValue = 2002,
  kFindButton = 2003,
  kClientFrame = 2004,
  kNameLabel = 2005,
  kIdLabel = 2006,
  kTelephoneLabel = 2007,
  kConfirmNote = 2008,
  kNameValue = 2009,
  kIdValue = 2010,
  kTelephoneValue = 2011,
  kAmountLabel = 2012,
  kAmountBox = 2013,
  kRateAtLabel = 2014,
  kRateBox = 2015,
  kRateNote = 2016,
  kTodayLabel = 2017,
  kTodayValue = 2018,
  kUpToLabel = 2019,
  kEndDateValue = 2020,
  kCalendar = 2021,
  kDetailFrame = 2022,
  kInvoiceButton = 2023,
  kAmountInitialLabel = 2024,
  kMonthsLabel = 2025,
  kRateOfLoanLabel = 2026,
  kTotalOwedLabel = 2027,
  kInstallmentLabel = 2028,
  kAmountInitialValue = 2029,
  kMonthsValue = 2030,
  kRateOfLoanValue = 2031,
  kTotalOwedValue = 2032,
  kInstallmentValue = 2033,
  kSelectNote = 2034,
  kAvailableLabel = 2035,
  kAvailableValue = 2036,
  kActiveLoanLabel = 2037,
  kActiveLoanValue = 2038,
};

const platform::DialogTemplate& Template();

}  // namespace credora::resources::loan
