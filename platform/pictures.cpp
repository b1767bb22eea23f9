#include "platform/pictures.h"

#include <QString>

namespace credora::platform {

QImage LoadPicture(int id) {
  return QImage(QStringLiteral(":/pictures/%1.png").arg(id));
}

}  // namespace credora::platform
