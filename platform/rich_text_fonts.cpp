#include "platform/rich_text_fonts.h"

#include <QFont>
#include <QStringList>

namespace credora::platform {

QString FamilyForFace(std::string_view face) {
  for (const FaceSubstitute& substitute : kFaceSubstitutes) {
    if (face == substitute.face) return QString::fromLatin1(substitute.family);
  }
  return QString::fromLatin1(face.data(), static_cast<qsizetype>(face.size()));
}

QFont FontForFace(std::string_view face, int heightTwips) {
  QFont font;
  font.setFamilies({FamilyForFace(face)});
  // A point is 20 twips.
  font.setPointSizeF(heightTwips / 20.0);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setLetterSpacing(QFont::AbsoluteSpacing, kLigatureBreakingSpacing);
  return font;
}

}  // namespace credora::platform
