// The program's pictures, by id. The resources folder builds each one in as :/pictures/<id>.png.
#pragma once

#include <QImage>

namespace credora::platform {

// The picture, or a null image when there is none with that id.
QImage LoadPicture(int id);

}  // namespace credora::platform
