// Template 1900: "Find Account Details", opened from inside every client dialog.
#pragma once

#include "platform/dialog_template.h"

namespace credora::resources::find {

inline constexpr int kDialog = 1900;

enum Control : int {
  kAccountLabel = 1901,
  kIdLabel = 1902,
  kAccountBox = 1903,
  kIdBox = 1904,
  kFindItButton = 1905,
  kEitherNote = 1906,
  kPartialNote = 1908,
};

const platform::DialogTemplate& Template();

}  // namespace credora::resources::find
