// The print preview's entry: shows the document control's text as printed pages until the user
// closes the window. The text is only measured and drawn, and its selection only read, so the
// caller may show the same control again.
#pragma once

class QWidget;

namespace credora::platform {
class ProgressWindow;
class RichText;
}  // namespace credora::platform

namespace credora::preview {

// Once per process: the default printer and its page metrics, the menu and the pictures.
void PreviewSetup();

// Paginates the control's text and shows it. A pagination that takes long shows `progress`
// (continuing the work that led here) or a progress window of its own; when the user cancels
// it, nothing is shown, nothing changes and the result is false.
bool PrintPreview(QWidget* owner, platform::RichText& control,
                  platform::ProgressWindow* progress = nullptr);

// The caption and text of the message shown when there is no printer at all.
inline constexpr const char* kNoPrinterText = "No installed printer";
inline constexpr const char* kNoPrinterCaption = "Print Preview failed";
// The key under which a test's script acts in the preview window.
inline constexpr const char* kPreviewWindowKey = "Print Preview";
// The preview window's caption, and what it and the progress of long document work show while
// a document is being prepared.
inline constexpr const char* kPreviewCaption = "Print Preview";
inline constexpr const char* kDocumentPrepare = "Document prepare";

}  // namespace credora::preview
