#include "resources/pictures.h"

#include <QString>

namespace credora::resources {

QImage LoadPicture(int id) {
  return QImage(QStringLiteral(":/pictures/%1.png").arg(id));
}

}  // namespace credora::resources
