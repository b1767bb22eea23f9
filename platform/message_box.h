// Message boxes with the application's style bits; returns the button pressed.
#pragma once

#include <string_view>

class QWidget;

namespace credora::platform {

class Dialog;

inline constexpr const char* kCaption = "Event notification";

enum MessageStyle : unsigned {
  kMbOk = 0x0,
  kMbOkCancel = 0x1,
  kMbYesNo = 0x4,
  kMbIconError = 0x10,
  kMbIconQuestion = 0x20,
  kMbIconWarning = 0x30,
  kMbIconInformation = 0x40,
};

enum MessageAnswer : int { kAnswerOk = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerNo = 7 };

int MessageBox(Dialog* owner, std::string_view text, std::string_view caption, unsigned style);
int MessageBox(QWidget* owner, std::string_view text, std::string_view caption, unsigned style);
// A box without an owner: before the first window, or in a test.
int MessageBox(std::string_view text, std::string_view caption, unsigned style);

// The application's own boxes, all under kCaption.
// A refusal or a failure: the error icon and one OK button.
void Refuse(Dialog& owner, std::string_view text);
void Refuse(std::string_view text);  // before any window is open
// A notice with one OK button and the icon `icon` (one of kMbIcon..., or kMbOk for none).
void Inform(Dialog& owner, std::string_view text, unsigned icon = kMbIconInformation);
// A question with the buttons and icon of `style`; true when the user pressed OK or Yes.
bool Ask(Dialog& owner, std::string_view question, unsigned style);

}  // namespace credora::platform
