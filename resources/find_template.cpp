#include "resources/find_template.h"

#include "platform/dialog.h"

namespace credora::resources::find {
namespace {

using platform::ItemKind;
using platform::ItemTemplate;
constexpr unsigned kNumber = platform::kDigitsOnly | platform::kAlignRight;

constexpr ItemTemplate kItems[] = {
    {kAccountLabel, ItemKind::Label, "Account Number", 8, 10, 70, 10},
    {kAccountBox, ItemKind::Edit, "", 82, 8, 110, 12, kNumber},
    {kIdLabel, ItemKind::Label, "Client ID number", 8, 26, 70, 10},
    {kIdBox, ItemKind::Edit, "", 82, 24, 110, 12, kNumber},
    {kEitherNote, ItemKind::Label, "You may enter Either as search criteria", 8, 42, 184, 10},
    {kPartialNote, ItemKind::Label,
     "Partial (Incomplete) criteria allowed - but might by definition have undesired result", 8, 54,
     184, 18},
    {kFindItButton, ItemKind::DefaultButton, "FIND IT", 8, 78, 76, 14},
    {platform::kIdCancel, ItemKind::Button, "EXIT / CANCEL", 116, 78, 76, 14},
};

constexpr platform::DialogTemplate kTemplate{kDialog, "Find Account Details",   40,    40, 200,
                                             98,      platform::kNoDialogFlags, kItems};

}  // namespace

const platform::DialogTemplate& Template() {
  return kTemplate;
}

}  // namespace credora::resources::find
