#include "resources/branch_setup_template.h"

#include "platform/dialog.h"

namespace credora::resources {
namespace {

using platform::ItemKind;
using platform::ItemTemplate;
using platform::LabelBrush;
constexpr unsigned kCaps = platform::kUpperCase;
constexpr unsigned kNumber = platform::kDigitsOnly | platform::kAlignRight;

// The rate on a dark band at the top; the company's details on the left, the numbers on the
// right, the buttons under the numbers.
constexpr ItemTemplate kItems[] = {
    {kFixedLoanRateLabel, ItemKind::Label, "Fixed Loan Rate ", 8, 8, 80, 10},
    {kFixedLoanRateBox, ItemKind::Edit, "", 92, 7, 56, 12, platform::kAlignRight | kCaps},
    {kRatePercentNote, ItemKind::Label, "% percentile (Decimals allowed)", 152, 8, 106, 10},
    {kRateMinimumNote, ItemKind::Label, "this is seen as the minimum", 260, 8, 98, 10},

    {kCompanyNameLabel, ItemKind::Label, "Entity / Company Name ", 8, 30, 84, 10},
    {kCompanyNameBox, ItemKind::Edit, "", 92, 28, 132, 12, kCaps},
    {kAddress1Label, ItemKind::Label, "Address Line 1", 8, 46, 84, 10},
    {kAddress1Box, ItemKind::Edit, "", 92, 44, 132, 12, kCaps},
    {kAddress2Label, ItemKind::Label, "Address Line 2", 8, 62, 84, 10},
    {kAddress2Box, ItemKind::Edit, "", 92, 60, 132, 12, kCaps},
    {kAddress3Label, ItemKind::Label, "Address Line 3", 8, 78, 84, 10},
    {kAddress3Box, ItemKind::Edit, "", 92, 76, 132, 12, kCaps},
    {kTelephoneLabel, ItemKind::Label, "Telephone Num.", 8, 94, 80, 10},
    {kTelephoneBox, ItemKind::Edit, "", 92, 92, 132, 12, kCaps},
    {kFacsimileLabel, ItemKind::Label, "Facimile Num.", 8, 110, 80, 10},
    {kFacsimileBox, ItemKind::Edit, "", 92, 108, 132, 12, kCaps},
    {kCompanyNumberLabel, ItemKind::Label, "Company Num.", 8, 126, 84, 10},
    {kCompanyNumberBox, ItemKind::Edit, "", 92, 124, 132, 12, kCaps},
    {kVatNumberLabel, ItemKind::Label, "Company Vat/Tax Num.", 8, 142, 84, 10},
    {kVatNumberBox, ItemKind::Edit, "", 92, 140, 132, 12, kCaps},
    {kConsultantLabel, ItemKind::Label, "Last Shift Consultant", 8, 158, 84, 10},
    {kConsultantBox, ItemKind::Edit, "", 92, 156, 132, 12, kCaps},

    {kBranchNumberLabel, ItemKind::Label, "Branch Number", 236, 30, 80, 10},
    {kBranchNumberBox, ItemKind::Edit, "", 316, 28, 40, 12, kNumber},
    {kAccountCounterLabel, ItemKind::Label, "LAST Account Number", 236, 46, 80, 10},
    {kAccountCounterBox, ItemKind::Edit, "", 316, 44, 40, 12, kNumber},
    {kInvoiceCounterLabel, ItemKind::Label, "LAST Invoice Number", 236, 62, 80, 10},
    {kInvoiceCounterBox, ItemKind::Edit, "", 316, 60, 40, 12, kNumber},
    {kReceiptCounterLabel, ItemKind::Label, "LAST Receipt Number", 236, 78, 80, 10},
    {kReceiptCounterBox, ItemKind::Edit, "", 316, 76, 40, 12, kNumber},

    {kApplyButton, ItemKind::Button, "Apply", 236, 154, 56, 14},
    {platform::kIdCancel, ItemKind::Button, "Exit", 300, 154, 56, 14},
};

constexpr platform::LabelColour kColours[] = {
    {kRateMinimumNote, 255, 200, 0, LabelBrush::DarkGrey},
    {kRatePercentNote, 255, 200, 0, LabelBrush::DarkGrey},
    {kFixedLoanRateLabel, 255, 200, 0, LabelBrush::DarkGrey},
    {kTelephoneLabel, 0, 210, 255, LabelBrush::DarkGrey},
    {kFacsimileLabel, 0, 210, 255, LabelBrush::DarkGrey},
};

constexpr platform::DialogTemplate kTemplate{
    kBranchSetUpDialog,       "Branch Set-Up", 20,      20, 364, 178,
    platform::kNoDialogFlags, kItems,          kColours};

}  // namespace

const platform::DialogTemplate& BranchSetUpTemplate() {
  return kTemplate;
}

}  // namespace credora::resources
