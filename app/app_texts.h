// The application's own texts: its name as the single-instance marker and the About box
// show it, the credits, and the main dialog's questions and refusals.
#pragma once

namespace credora::app {

inline constexpr const char* kApplicationText = " for Credora ver 1.0";
// The name of the desktop entry, the icon and the metadata, reverse-domain style.
inline constexpr const char* kDesktopId = "org.credora.Credora";
inline constexpr const char* kAboutCaption = "About Credora";
inline constexpr const char* kAboutProduct = "Branch lending desktop";  // stands before the text
inline constexpr const char* kCreditsLines =
    "Written by the Credora developers for the branch office.\r\n"
    "Built with C++20, Qt 6 Widgets, CMake and GoogleTest.";

inline constexpr const char* kAdministratorPassword = "8462";
inline constexpr const char* kAuthenticationFailed =
    "Could not Authenticate - Please Retry\r\nEnter valid Password in Box supplied ";
inline constexpr const char* kQuitQuestion = "Are you sure ?\r\nQuit Application";

}  // namespace credora::app
