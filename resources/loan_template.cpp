#include "resources/loan_template.h"

#include "platform/dialog.h"

namespace credora::resources::loan {
namespace {

using platform::ItemKind;
using platform::ItemTemplate;
using platform::LabelBrush;
constexpr unsigned kValue = platform::kBordered | platform::kShowsValue;
constexpr unsigned kAmount = platform::kAlignRight;
constexpr const char* kSelect = "<Select via Find>";

// The client on the upper left, the loan's terms on the upper right, the calendar below the
// client and the computed details beside it.
constexpr ItemTemplate kItems[] = {
    {kClientFrame, ItemKind::GroupBox, "Verification for Account Holder", 6, 4, 204, 86},
    {kAccountLabel, ItemKind::Label, "Client Account Num #", 12, 17, 84, 10},
    {kAccountValue, ItemKind::Label, kSelect, 98, 16, 106, 12, kValue},
    {kNameLabel, ItemKind::Label, "Surname, First Name", 12, 33, 84, 10},
    {kNameValue, ItemKind::Label, kSelect, 98, 32, 106, 12, kValue},
    {kIdLabel, ItemKind::Label, "ID Number", 12, 49, 84, 10},
    {kIdValue, ItemKind::Label, kSelect, 98, 48, 106, 12, kValue},
    {kTelephoneLabel, ItemKind::Label, "Telephone #", 12, 65, 84, 10},
    {kTelephoneValue, ItemKind::Label, kSelect, 98, 64, 106, 12, kValue},
    {kConfirmNote, ItemKind::Label, "NB :Confirm Visually", 98, 78, 106, 10},
    {kFindButton, ItemKind::Button, "FIND Account", 6, 94, 84, 14},

    {kAvailableLabel, ItemKind::Label, "Amount Avail :", 218, 9, 96, 10},
    {kAvailableValue, ItemKind::Label, "", 316, 8, 64, 12, kValue | platform::kAlignRight},
    {kActiveLoanLabel, ItemKind::Label, "Client has an Active Loan :", 218, 25, 96, 10},
    {kActiveLoanValue, ItemKind::Label, "<Auto>", 316, 24, 64, 12, kValue | platform::kCentred},
    {kAmountLabel, ItemKind::Label, "Loan Amount :", 218, 45, 60, 10},
    {kAmountBox, ItemKind::Edit, "", 280, 43, 100, 12, kAmount},
    {kRateAtLabel, ItemKind::Label, "@", 218, 61, 10, 10},
    {kRateBox, ItemKind::Edit, "", 230, 59, 48, 12, kAmount},
    {kRateNote, ItemKind::Label, "% per month >= minimum", 280, 61, 100, 10},
    {kTodayLabel, ItemKind::Label, "From Today :", 218, 79, 60, 10},
    {kTodayValue, ItemKind::Label, "", 280, 78, 60, 12, kValue},
    {kUpToLabel, ItemKind::Label, "up to", 218, 95, 60, 10},
    {kEndDateValue, ItemKind::Label, "<Auto>", 280, 94, 60, 12, kValue},
    {kSelectNote, ItemKind::Label, "[Below Left Select]", 218, 108, 162, 10},

    // The calendar picks the date shown "up to"; no caption stands beside it.
    {kCalendar, ItemKind::MonthCalendar, "", 6, 122, 164, 112, platform::kNoStyle, kUpToLabel},
    {kDetailFrame, ItemKind::GroupBox, "Loan Detail", 178, 122, 202, 88},
    {kAmountInitialLabel, ItemKind::Label, "Amount initial", 186, 136, 80, 10},
    {kAmountInitialValue, ItemKind::Label, "<Auto>", 270, 135, 102, 12, kValue},
    {kMonthsLabel, ItemKind::Label, "Months Period", 186, 150, 80, 10},
    {kMonthsValue, ItemKind::Label, "<Auto>", 270, 149, 102, 12, kValue},
    {kRateOfLoanLabel, ItemKind::Label, "Rate of Loan", 186, 164, 80, 10},
    {kRateOfLoanValue, ItemKind::Label, "<Auto>", 270, 163, 102, 12, kValue},
    {kTotalOwedLabel, ItemKind::Label, "Total Owed", 186, 178, 80, 10},
    {kTotalOwedValue, ItemKind::Label, "<Auto>", 270, 177, 102, 12, kValue},
    {kInstallmentLabel, ItemKind::Label, "Installment min.", 186, 192, 80, 10},
    {kInstallmentValue, ItemKind::Label, "<Auto>", 270, 191, 102, 12, kValue},
    {kInvoiceButton, ItemKind::Button, "INVOICE", 178, 220, 96, 14},
    {platform::kIdCancel, ItemKind::Button, "EXIT", 284, 220, 96, 14},
};

constexpr platform::LabelColour kColours[] = {
    {kNameLabel, 250, 0, 0, LabelBrush::DarkGrey},
    {kIdLabel, 250, 0, 0, LabelBrush::DarkGrey},
    {kTelephoneLabel, 250, 0, 0, LabelBrush::DarkGrey},
    {kInstallmentValue, 250, 0, 0, LabelBrush::DarkGrey},
    {kAccountValue, 55, 255, 0, LabelBrush::DarkGrey},
    {kNameValue, 55, 255, 0, LabelBrush::DarkGrey},
    {kIdValue, 55, 255, 0, LabelBrush::DarkGrey},
    {kTelephoneValue, 55, 255, 0, LabelBrush::DarkGrey},
    {kAmountInitialValue, 255, 128, 255, LabelBrush::DarkGrey},
    {kMonthsValue, 255, 128, 255, LabelBrush::DarkGrey},
    {kRateOfLoanValue, 255, 128, 255, LabelBrush::DarkGrey},
    {kTotalOwedValue, 255, 128, 255, LabelBrush::DarkGrey},
    {kTodayValue, 11, 233, 244, LabelBrush::DarkGrey},
    {kEndDateValue, 11, 233, 244, LabelBrush::DarkGrey},
    {kAvailableValue, 11, 233, 244, LabelBrush::DarkGrey},
    {kActiveLoanValue, 250, 250, 164, LabelBrush::DarkGrey},
};

constexpr platform::DialogTemplate kTemplate{
    kDialog, "Loan Transaction", 20, 20, 386, 240, platform::kNoDialogFlags, kItems, kColours};

}  // namespace

const platform::DialogTemplate& Template() {
  return kTemplate;
}

}  // namespace credora::resources::loan
