#include "resources/main_dialog_template.h"

#include "platform/dialog.h"

namespace credora::resources {
namespace {

using platform::ItemKind;
using platform::ItemTemplate;

// Two columns of buttons under their headings, the password box under the right column,
// ABOUT and EXIT at the bottom left; the picture takes the bottom right (pixels 155..295 x
// 195..285, which is clear of every control).
constexpr ItemTemplate kItems[] = {
    {kWorkstationHeading, ItemKind::Label, "Workstation Shift", 6, 6, 92, 9, platform::kCentred},
    {kAdministratorHeading, ItemKind::Label, "Administrator", 104, 6, 92, 9, platform::kCentred},
    {kShiftButton, ItemKind::Button, "Shift Start / End", 6, 18, 92, 14},
    {kAccountsButton, ItemKind::Button, "Add/Edit Account Details", 6, 36, 92, 14},
    {kLoanButton, ItemKind::Button, "Loan Transaction", 6, 54, 92, 14},
    {kPaymentButton, ItemKind::Button, "Payment Transaction", 6, 72, 92, 14},
    {kAccountReportButton, ItemKind::Button, "Account Report", 6, 90, 92, 14},
    {kBranchSetUpButton, ItemKind::Button, "Branch Set-Up", 104, 18, 92, 14},
    {kStockButton, ItemKind::Button, "IN/OUT Stock", 104, 36, 92, 14},
    {kCashFlowButton, ItemKind::Button, "Cashflow - Statement", 104, 54, 92, 14},
    {kPasswordLabel, ItemKind::Label, "Admin Password", 104, 76, 92, 9, platform::kCentred},
    {kPasswordBox, ItemKind::Edit, "", 104, 87, 92, 12, platform::kPassword},
    {kClearButton, ItemKind::Button, "Clear", 104, 102, 92, 14},
    {kAboutButton, ItemKind::Button, "ABOUT", 6, 140, 70, 14},
    {platform::kIdCancel, ItemKind::Button, "EXIT", 6, 159, 70, 14},
};

constexpr platform::DialogTemplate kTemplate{
    kMainDialog,
    "Credora v1.0",
    0,
    0,
    201,
    181,
    platform::kCentredDialog | platform::kMinMaxBoxes | platform::kSizingBorder,
    kItems};

}  // namespace

const platform::DialogTemplate& MainDialogTemplate() {
  return kTemplate;
}

}  // namespace credora::resources
