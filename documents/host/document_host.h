// The document host: a hidden dialog (template 2300) that composes one document in its
// document control and shows it in the print preview until the user confirms that printing
// is complete. The task dialogs open it on top of themselves.
#pragma once

#include "documents/document_builder.h"
#include "platform/dialog.h"
#include "platform/rich_text.h"

namespace credora {

// Asked after each showing of the preview; only Yes lets the host close.
inline constexpr const char* kLastChancePrompt =
    "  Last chance : is Printing complete ?!\r\n   * Very NB : Double check please ! * ";

// Runs the host owned by `owner`: the builder writes the document once, then the preview is
// shown again and again on the same text until the answer to the last-chance question is Yes.
// Returns when the host has closed; nothing of the document outlives it.
void ShowDocument(platform::Dialog& owner, const DocumentBuilder& builder);

// How the host leaves its control before the builder runs: empty, the four host stops, not
// modified, the insertion point at 0. The control keeps text of any length, so a long
// statement is never cut.
void PrepareDocumentControl(platform::RichText& control);

}  // namespace credora
