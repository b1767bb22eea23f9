#include "resources/payment_template.h"

namespace credora::resources::payment {
namespace {

using platform::ItemKind;
using platform::ItemTemplate;
using platform::LabelBrush;
constexpr unsigned kValue = platform::kBordered | platform::kShowsValue;
constexpr const char* kSelect = "<Select via Find>";
constexpr const char* kAuto = "< Auto >";

// The client and the payment on the left, the latest loan's figures on the right, the
// history of the client's loans across the bottom.
constexpr ItemTemplate kItems[] = {
    {kAccountLabel, ItemKind::Label, "Account #", 8, 9, 64, 10},
    {kAccountValue, ItemKind::Label, kSelect, 76, 8, 92, 12, kValue},
    {kSurnameLabel, ItemKind::Label, "Client Surname", 8, 25, 64, 10},
    {kSurnameValue, ItemKind::Label, kSelect, 76, 24, 92, 12, kValue},
    {kIdLabel, ItemKind::Label, "Client ID #", 8, 41, 64, 10},
    {kIdValue, ItemKind::Label, kSelect, 76, 40, 92, 12, kValue},
    {kFindButton, ItemKind::Button, "Find Account", 76, 56, 92, 14},
    {kPaymentLabel, ItemKind::Label, "Payment Amount", 8, 81, 64, 10},
    {kPaymentBox, ItemKind::Edit, "", 76, 80, 92, 12, platform::kAlignRight},
    {kReceiptButton, ItemKind::Button, "Print Receipt", 76, 96, 92, 14},

    {kLastInvoiceLabel, ItemKind::Label, "Last invoice #", 182, 9, 68, 10},
    {kLastInvoiceValue, ItemKind::Label, kAuto, 252, 8, 76, 12, kValue},
    {kActiveLoanLabel, ItemKind::Label, "Active Loan", 182, 25, 68, 10},
    {kActiveLoanValue, ItemKind::Label, kAuto, 252, 24, 76, 12, kValue},
    {kMinimumDueLabel, ItemKind::Label, "Minimum Due", 182, 41, 68, 10},
    {kMinimumDueValue, ItemKind::Label, kAuto, 252, 40, 76, 12, kValue},
    {kMaximumDueLabel, ItemKind::Label, "Maximum Due", 182, 57, 68, 10},
    {kMaximumDueValue, ItemKind::Label, kAuto, 252, 56, 76, 12, kValue},
    {kMonthsLeftLabel, ItemKind::Label, "Months Left", 182, 73, 68, 10},
    {kMonthsLeftValue, ItemKind::Label, kAuto, 252, 72, 76, 12, kValue},
    {kPayableDateLabel, ItemKind::Label, "Payable Date", 182, 89, 68, 10},
    {kPayableDateValue, ItemKind::Label, kAuto, 252, 88, 76, 12, kValue},

    {kHistoryHeading, ItemKind::Label,
     "<<<<<  Loan Transactions History  >>>>> [ Descending Order]", 8, 118, 320, 10,
     platform::kCentred},
    {kHistoryList, ItemKind::ListView, "", 8, 130, 320, 80},
    {platform::kIdCancel, ItemKind::Button, "Exit/Cancel", 252, 216, 76, 14},
};

constexpr platform::LabelColour kColours[] = {
    {kPaymentLabel, 255, 0, 0, LabelBrush::DarkGrey},
    {kAccountLabel, 255, 0, 0, LabelBrush::DarkGrey},
    {kSurnameLabel, 255, 0, 0, LabelBrush::DarkGrey},
    {kIdLabel, 255, 0, 0, LabelBrush::DarkGrey},
    {kAccountValue, 55, 255, 0, LabelBrush::DarkGrey},
    {kSurnameValue, 55, 255, 0, LabelBrush::DarkGrey},
    {kIdValue, 55, 255, 0, LabelBrush::DarkGrey},
    {kHistoryHeading, 255, 128, 255, LabelBrush::DarkGrey},
};

constexpr platform::DialogTemplate kTemplate{
    kDialog, "Payment Receipt", 20, 20, 336, 236, platform::kNoDialogFlags, kItems, kColours};

}  // namespace

const platform::DialogTemplate& Template() {
  return kTemplate;
}

}  // namespace credora::resources::payment
