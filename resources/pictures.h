// The ids of the application's pictures: pictures/<id>.png in this folder, which the dialogs
// show through platform::Dialog::setPicture.
#pragma once

namespace credora::resources {

inline constexpr int kMainPicture = 301;  // 140 x 90, painted in the main dialog

}  // namespace credora::resources
