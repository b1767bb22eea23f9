#include "resources/account_report_template.h"

#include "platform/dialog.h"

namespace credora::resources::account_report {
namespace {

using platform::ItemKind;
using platform::ItemTemplate;
using platform::LabelBrush;
constexpr unsigned kValue = platform::kBordered | platform::kShowsValue;

constexpr ItemTemplate kItems[] = {
    {kReviewFrame, ItemKind::GroupBox, "Under Review", 6, 4, 208, 64},
    {kAccountLabel, ItemKind::Label, "Account #", 14, 18, 60, 10},
    {kAccountValue, ItemKind::Label, "<Select via Find>", 78, 17, 128, 12, kValue},
    {kSurnameLabel, ItemKind::Label, "Surname", 14, 34, 60, 10},
    {kSurnameValue, ItemKind::Label, "<Select via Find>", 78, 33, 128, 12, kValue},
    {kIdLabel, ItemKind::Label, "ID Number", 14, 50, 60, 10},
    {kIdValue, ItemKind::Label, "<Select via Find>", 78, 49, 128, 12, kValue},
    {kFindButton, ItemKind::Button, "FIND ", 6, 76, 64, 14},
    {kReportButton, ItemKind::Button, "REPORT", 78, 76, 64, 14},
    {platform::kIdCancel, ItemKind::Button, "EXIT", 150, 76, 64, 14},
};

constexpr platform::LabelColour kColours[] = {
    {kAccountLabel, 0, 255, 0, LabelBrush::DarkGrey},
    {kSurnameLabel, 0, 255, 0, LabelBrush::DarkGrey},
    {kIdLabel, 0, 255, 0, LabelBrush::DarkGrey},
    {kAccountValue, 3, 252, 252, LabelBrush::DarkGrey},
    {kSurnameValue, 3, 252, 252, LabelBrush::DarkGrey},
    {kIdValue, 3, 252, 252, LabelBrush::DarkGrey},
};

constexpr platform::DialogTemplate kTemplate{
    kDialog, "Account Report", 30, 30, 220, 96, platform::kNoDialogFlags, kItems, kColours};

}  // namespace

const platform::DialogTemplate& Template() {
  return kTemplate;
}

}  // namespace credora::resources::account_report
