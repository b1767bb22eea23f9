// The About box: the application text and two lines of credits, without an icon.
#pragma once

class QWidget;

namespace credora::app {

inline constexpr const char* kAboutScriptKey = "About";

void ShowAboutBox(QWidget* owner);

}  // namespace credora::app
