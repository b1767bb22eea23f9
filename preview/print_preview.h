// The print preview's entry: shows the document control's text as printed pages until the user
// closes the window. The text is only measured and drawn, and its selection only read, so the
// caller may show the same control again.
#pragma once

class QWidget;

namespace credora::platform {
class RichText;
}

namespace credora::preview {

// Once per process: the default printer and its page metrics, the menu and the pictures.
void PreviewSetup();

void PrintPreview(QWidget* owner, platform::RichText& control);

// The caption and text of the message shown when there is no printer at all.
inline constexpr const char* kNoPrinterText = "No installed printer";
inline constexpr const char* kNoPrinterCaption = "Print Preview failed";
// The key under which a test's script acts in the preview window.
inline constexpr const char* kPreviewWindowKey = "Print Preview";

}  // namespace credora::preview
