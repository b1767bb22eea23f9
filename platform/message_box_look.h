// Message boxes look like the dialogs they stand over.
#pragma once

class QMessageBox;
class QString;

namespace credora::platform {

// The face and size of the templates' font.
inline constexpr const char* kMessageBoxFace = "MS Sans Serif";
inline constexpr int kMessageBoxPointSize = 8;

// Gives a box with its text, icon and buttons set the dialogs' font, and a width that leaves
// its caption whole in the title bar: a short text makes a narrow box, whose title bar would
// cut the caption off.
void GiveDialogLook(QMessageBox& box);

// The width a window needs for its caption to stand whole in a title bar beside the window
// manager's icon and buttons, estimated from the dialogs' font.
int CaptionWidth(const QString& caption);

}  // namespace credora::platform
