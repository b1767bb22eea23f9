// Template 2300: the document host, a dialog that is never shown. Its one item is the document
// control the documents are composed in.
#pragma once

#include "platform/dialog_template.h"

namespace credora::resources::document_host {

inline constexpr int kDialog = 2300;
inline constexpr int kDocumentControl = 2301;

const platform::DialogTemplate& Template();

}  // namespace credora::resources::document_host
