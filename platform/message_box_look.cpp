#include "platform/message_box_look.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include "platform/dialog_font.h"

namespace credora::platform {
namespace {

// Window managers draw captions in a bold face a little larger than a dialog's text, beside an
// icon and up to three buttons, each about as wide as the bar is high.
constexpr double kTitleFaceGrowth = 1.25;
constexpr int kTitleBarButtons = 4;
constexpr int kTitleBarLineHeights = 2;  // the bar's height in lines of text

}  // namespace

int CaptionWidth(const QString& caption) {
  QFont title = DialogFont(kMessageBoxFace, kMessageBoxPointSize);
  title.setBold(true);
  const QFontMetrics metrics(title);
  const double text = metrics.horizontalAdvance(caption) * kTitleFaceGrowth;
  return static_cast<int>(text) + kTitleBarButtons * kTitleBarLineHeights * metrics.height();
}

void GiveDialogLook(QMessageBox& box) {
  box.setFont(DialogFont(kMessageBoxFace, kMessageBoxPointSize));
  // The box sizes itself to its layout; a row as wide as the caption keeps it from getting
  // narrower. (The box lays itself out anew when its icon or text changes, so this comes last.)
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    grid->addItem(new QSpacerItem(CaptionWidth(box.windowTitle()), 0, QSizePolicy::Minimum,
                                  QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
}

}  // namespace credora::platform
