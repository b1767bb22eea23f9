// The system's own message texts that more than one dialog shows; every message box has the
// caption platform::kCaption ("Event notification").
#pragma once

namespace credora::resources {

// A required box is empty or cannot be converted; one text for every dialog.
inline constexpr const char* kIncompleteFields =
    "All fields must contain data\r\nand must be of a valid type\r\nAll Standard fields >= 3 "
    "chars\r\nOthers:Card number >= 5 digits\r\nID = 13 digits / Tel = 10 digits";
inline constexpr const char* kUpdateLogged = "Update Logged Successfully";
inline constexpr const char* kCanceled = "Canceled !";
inline constexpr const char* kStartShiftFirst = "Please Start a Shift First";
inline constexpr const char* kAddAccountFirst = "Please Add an Account First";
inline constexpr const char* kSetupBranchFirst = "Please Setup Branch First";
inline constexpr const char* kNegativeStock = "Negative Stock Value not allowed";

}  // namespace credora::resources
