#include "resources/account_template.h"

#include "platform/dialog.h"

namespace credora::resources::account {
namespace {

using platform::ItemKind;
using platform::ItemTemplate;
using platform::LabelBrush;
constexpr unsigned kCaps = platform::kUpperCase;
constexpr unsigned kDigits = platform::kDigitsOnly;  // left-aligned in this dialog

// The name and address on the left, the numbers and next of kin on the right, the picture
// between them; browsing and the buttons across the bottom.
constexpr ItemTemplate kItems[] = {
    {kNumberLabel, ItemKind::Label, "Account #", 6, 7, 62, 10},
    {kNumberValue, ItemKind::Label, "<Auto Fill>", 70, 6, 84, 12,
     platform::kBordered | platform::kShowsValue},
    {kSurnameLabel, ItemKind::Label, "Client Surname", 6, 22, 62, 10},
    {kSurnameBox, ItemKind::Edit, "", 70, 20, 84, 12, kCaps},
    {kNameLabel, ItemKind::Label, "Client Name", 6, 36, 62, 10},
    {kNameBox, ItemKind::Edit, "", 70, 34, 84, 12, kCaps},
    {kAddress1Label, ItemKind::Label, "Address Line 1", 6, 50, 62, 10},
    {kAddress1Box, ItemKind::Edit, "", 70, 48, 84, 12, kCaps},
    {kAddress2Label, ItemKind::Label, "Address Line 2", 6, 64, 62, 10},
    {kAddress2Box, ItemKind::Edit, "", 70, 62, 84, 12, kCaps},
    {kAddress3Label, ItemKind::Label, "Address Line 3", 6, 78, 62, 10},
    {kAddress3Box, ItemKind::Edit, "", 70, 76, 84, 12, kCaps},
    {kSuburbLabel, ItemKind::Label, "Suburb", 6, 92, 62, 10},
    {kSuburbBox, ItemKind::Edit, "", 70, 90, 84, 12, kCaps},
    {kCityLabel, ItemKind::Label, "City", 6, 106, 62, 10},
    {kCityBox, ItemKind::Edit, "", 70, 104, 84, 12, kCaps},

    {kIdLabel, ItemKind::Label, "ID number", 214, 8, 62, 10},
    {kIdBox, ItemKind::Edit, "", 278, 6, 86, 12, kDigits},
    {kTelephoneLabel, ItemKind::Label, "Telephone #", 214, 22, 62, 10},
    {kTelephoneBox, ItemKind::Edit, "", 278, 20, 86, 12, kDigits},
    {kCellLabel, ItemKind::Label, "Cellular #", 214, 36, 62, 10},
    {kCellBox, ItemKind::Edit, "", 278, 34, 86, 12, kDigits},
    {kBankLabel, ItemKind::Label, "Bank", 214, 50, 62, 10},
    {kBankBox, ItemKind::Edit, "", 278, 48, 86, 12, kCaps},
    {kCardLabel, ItemKind::Label, "Bank Card/Acc number", 214, 62, 62, 16},
    {kCardBox, ItemKind::Edit, "", 278, 62, 86, 12, kDigits},
    {kKin1Label, ItemKind::Label, "Next of Kin 1", 214, 78, 62, 10},
    {kKin1Box, ItemKind::Edit, "", 278, 76, 86, 12, kCaps},
    {kKin1TelephoneLabel, ItemKind::Label, "Telephone #", 214, 92, 62, 10},
    {kKin1TelephoneBox, ItemKind::Edit, "", 278, 90, 86, 12, kCaps},
    {kKin2Label, ItemKind::Label, "Next of Kin 2", 214, 106, 62, 10},
    {kKin2Box, ItemKind::Edit, "", 278, 104, 86, 12, kCaps},
    {kKin2TelephoneLabel, ItemKind::Label, "Telephone #", 214, 120, 62, 10},
    {kKin2TelephoneBox, ItemKind::Edit, "", 278, 118, 86, 12, kCaps},

    {kOptionalNote, ItemKind::Label, "Fields highlighted in BLUE are optional", 6, 122, 148, 10},
    {kBrowseLabel, ItemKind::Label, "Browse thru records", 6, 140, 80, 10},
    {kBrowseBar, ItemKind::HScrollBar, "", 90, 139, 274, 11},
    {kNewAccountButton, ItemKind::Button, "NEW ACCOUNT", 6, 158, 84, 14},
    {kSubmitButton, ItemKind::Button, "ADD/SUBMIT", 98, 158, 84, 14},
    {kFindButton, ItemKind::Button, "FIND", 190, 158, 84, 14},
    {platform::kIdCancel, ItemKind::Button, "EXIT", 282, 158, 82, 14},
};

constexpr platform::LabelColour kColours[] = {
    {kNumberLabel, 0, 255, 0, LabelBrush::DarkGrey},
    {kNumberValue, 0, 255, 0, LabelBrush::DarkGrey},
    {kOptionalNote, 0, 255, 0, LabelBrush::DarkGrey},
    {kBrowseLabel, 255, 255, 210, LabelBrush::DarkGrey},
    // The optional fields, as the note says.
    {kAddress2Label, 0, 0, 255, LabelBrush::LightGrey},
    {kAddress3Label, 0, 0, 255, LabelBrush::LightGrey},
    {kCellLabel, 0, 0, 255, LabelBrush::LightGrey},
    {kKin2Label, 0, 0, 255, LabelBrush::LightGrey},
    {kKin2TelephoneLabel, 0, 0, 255, LabelBrush::LightGrey},
};

constexpr platform::DialogTemplate kTemplate{
    kDialog, "Add/Find/Edit", 20, 20, 370, 178, platform::kNoDialogFlags, kItems, kColours};

}  // namespace

const platform::DialogTemplate& Template() {
  return kTemplate;
}

}  // namespace credora::resources::account
