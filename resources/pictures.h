// The application's pictures, by resource id: pictures/<id>.png in this folder.
#pragma once

#include <QImage>

namespace credora::resources {

inline constexpr int kMainPicture = 301;  // 140 x 90, painted in the main dialog

// The picture, or a null image when there is none with that id.
QImage LoadPicture(int id);

}  // namespace credora::resources
