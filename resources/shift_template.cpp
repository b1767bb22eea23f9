#include "resources/shift_template.h"

#include "platform/dialog.h"

namespace credora::resources {
namespace {

using platform::ItemKind;
using platform::ItemTemplate;
using platform::LabelBrush;
constexpr unsigned kValue = platform::kCentred | platform::kShowsValue;

// The consent text keeps its runs of blanks: they are part of the system's wording.
constexpr const char* kConsentText =
    "I agree with the stock on hand and understand       that I might be held liable for any "
    "discrepencies.            (Tick the checkbox in consent or notify your administrator to "
    "resolve any issues immediately )";

constexpr ItemTemplate kItems[] = {
    {kLastRepLabel, ItemKind::Label, "Last Shift Rep Name", 8, 8, 84, 10},
    {kLastRepValue, ItemKind::Label, "", 96, 8, 106, 10, kValue},
    {kStockOnHandLabel, ItemKind::Label, "Stock on Hand", 8, 22, 84, 10},
    {kStockOnHandValue, ItemKind::Label, "", 96, 22, 106, 10, kValue},
    {kConsentFrame, ItemKind::GroupBox, "", 6, 36, 198, 60, platform::kNoStyle, kConsentBox},
    {kConsentBox, ItemKind::CheckBox, kConsentText, 12, 44, 186, 48,
     platform::kTextLeft | platform::kMultiLine},
    {kRepNameLabel, ItemKind::Label, "Authorized Rep name :", 8, 104, 84, 10},
    {kRepNameBox, ItemKind::Edit, "", 96, 102, 106, 12, platform::kUpperCase},
    {kStartShiftButton, ItemKind::Button, "Start Shift", 68, 122, 64, 14},
    {platform::kIdCancel, ItemKind::Button, "Exit", 138, 122, 64, 14},
};

constexpr platform::LabelColour kColours[] = {
    {kLastRepLabel, 20, 190, 190, LabelBrush::DarkGrey},
    {kLastRepValue, 20, 190, 190, LabelBrush::DarkGrey},
    {kStockOnHandLabel, 255, 50, 255, LabelBrush::DarkGrey},
    {kStockOnHandValue, 255, 50, 255, LabelBrush::DarkGrey},
};

constexpr platform::DialogTemplate kTemplate{
    kShiftDialog, "Shift Start", 30, 30, 210, 144, platform::kNoDialogFlags, kItems, kColours};

}  // namespace

const platform::DialogTemplate& ShiftTemplate() {
  return kTemplate;
}

}  // namespace credora::resources
