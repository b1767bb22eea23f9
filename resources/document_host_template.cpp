#include "resources/document_host_template.h"

namespace credora::resources::document_host {
namespace {

using platform::ItemKind;
using platform::ItemTemplate;

// The item's text is only the template's: the control starts empty for every document.
constexpr ItemTemplate kItems[] = {
    {kDocumentControl, ItemKind::RichEdit, "RichEdit", 4, 3, 148, 19},
};

// Hidden and top-most: the host does all its work while it is being initialised and closes
// before it could ever be shown.
constexpr platform::DialogTemplate kTemplate{
    kDialog, "You Should'nt see me", 6, 6, 158, 25, platform::kHiddenDialog | platform::kTopMost,
    kItems};

}  // namespace

const platform::DialogTemplate& Template() {
  return kTemplate;
}

}  // namespace credora::resources::document_host
