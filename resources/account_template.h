// Template 1800: "Add/Find/Edit", the client's details, browsing and storing.
#pragma once

#include "platform/dialog_template.h"

namespace credora::resources::account {

inline constexpr int kDialog = 1800;

// Bitmap 302, 88 x 196 pixels, painted at client pixel (278, 4) stretched to 87 x 196.
inline constexpr int kPicture = 302;
inline constexpr int kPictureX = 278;
inline constexpr int kPictureY = 4;
inline constexpr int kPictureWidth = 87;
inline constexpr int kPictureHeight = 196;

enum Control : int {
  kNumberLabel = 1801,
  kSurnameLabel = 1802,
  kNameLabel = 1803,
  kAddress1Label = 1804,
  kAddress2Label = 1805,
  kAddress3Label = 1806,
  kSuburbLabel = 1807,
  kCityLabel = 1808,
  kIdLabel = 1809,
  kTelephoneLabel = 1810,
  kCellLabel = 1811,
  kKin1Label = 1812,
  kKin1TelephoneLabel = 1813,
  kKin2Label = 1814,
  kKin2TelephoneLabel = 1815,
  kSurnameBox = 1816,
  kNameBox = 1817,
  kAddress1Box = 1818,
  kAddress2Box = 1819,
  kAddress3Box = 1820,
  kSuburbBox = 1821,
  kCityBox = 1822,
  kIdBox = 1823,
  kTelephoneBox = 1824,
  kCellBox = 1825,
  kKin1Box = 1826,
  kKin1TelephoneBox = 1827,
  kKin2Box = 1828,
  kKin2TelephoneBox = 1829,
  kBankLabel = 1830,
  kBankBox = 1831,
  kCardLabel = 1832,
  kCardBox = 1833,
  kNumberValue = 1834,
  kSubmitButton = 1835,
  kFindButton = 1836,
  kBrowseLabel = 1837,
  kBrowseBar = 1838,
  kNewAccountButton = 1839,
  kOptionalNote = 1840,
};

const platform::DialogTemplate& Template();

}  // namespace credora::resources::account
