#include "resources/stock_control_template.h"

#include "platform/dialog.h"

namespace credora::resources {
namespace {

using platform::ItemKind;
using platform::ItemTemplate;
using platform::LabelBrush;

constexpr ItemTemplate kItems[] = {
    {kUnitsOnHandLabel, ItemKind::Label, "Units on Hand", 8, 8, 64, 12},
    {kUnitsOnHandValue, ItemKind::Label, "<Auto fill>", 76, 8, 116, 12,
     platform::kBordered | platform::kCentred | platform::kShowsValue},
    {kUnitsLabel, ItemKind::Label, "UNITS ", 8, 30, 40, 10},
    {kUnitsBox, ItemKind::Edit, "", 52, 28, 140, 12, platform::kAlignRight | platform::kUpperCase},
    {kReasonLabel, ItemKind::Label, "REASON", 8, 46, 40, 10},
    {kReasonBox, ItemKind::Edit, "", 52, 44, 140, 12, platform::kUpperCase},
    {kBookInButton, ItemKind::Button, "BOOK - IN", 8, 66, 56, 14},
    {kBookOutButton, ItemKind::Button, "BOOK - OUT", 72, 66, 56, 14},
    {platform::kIdCancel, ItemKind::Button, "EXIT", 136, 66, 56, 14},
};

constexpr platform::LabelColour kColours[] = {
    {kUnitsOnHandLabel, 255, 0, 0, LabelBrush::DarkGrey},
    {kUnitsOnHandValue, 55, 255, 0, LabelBrush::DarkGrey},
};

constexpr platform::DialogTemplate kTemplate{
    kStockControlDialog,      "Stock Control", 30,      30, 200, 88,
    platform::kNoDialogFlags, kItems,          kColours};

}  // namespace

const platform::DialogTemplate& StockControlTemplate() {
  return kTemplate;
}

}  // namespace credora::resources
