// Message boxes with the application's style bits: buttons in the low nibble, icon above it.
#include "platform/message_box.h"

#include <QAbstractButton>
#include <QMessageBox>

#include "platform/dialog_impl.h"
#include "platform/message_box_look.h"
#include "platform/scripted_user.h"

namespace credora::platform {
namespace {

constexpr unsigned kButtonBits = 0x0F;
constexpr unsigned kIconBits = 0xF0;

struct IconStyle {
  unsigned bits;
  QMessageBox::Icon icon;
};

constexpr IconStyle kIcons[] = {
    {kMbIconError, QMessageBox::Critical},
    {kMbIconQuestion, QMessageBox::Question},
    {kMbIconWarning, QMessageBox::Warning},
    {kMbIconInformation, QMessageBox::Information},
};

struct ButtonAnswer {
  QMessageBox::StandardButton button;
  int answer;
};

constexpr ButtonAnswer kAnswers[] = {
    {QMessageBox::Ok, kAnswerOk},
    {QMessageBox::Cancel, kAnswerCancel},
    {QMessageBox::Yes, kAnswerYes},
    {QMessageBox::No, kAnswerNo},
};

QMessageBox::Icon IconOf(unsigned style) {
  for (const IconStyle& entry : kIcons) {
    if ((style & kIconBits) == entry.bits) return entry.icon;
  }
  return QMessageBox::NoIcon;
}

// The texts carry the other platform's line ends; a box shows each as one line break.
QString ShownText(std::string_view text) {
  QString shown = FromEightBit(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

// A box asked by a window that is never shown (the document host) stands over the nearest
// window the user can see, instead of at the hidden window's corner of the screen.
QWidget* VisibleOwner(QWidget* owner) {
  QWidget* anchor = NearestShown(owner);
  return anchor != nullptr ? anchor : owner;
}

}  // namespace

int MessageBox(QWidget* owner, std::string_view text, std::string_view caption, unsigned style) {
  if (ScriptedUser* user = ScriptedUser::active()) return user->takeAnswer(text, caption, style);

  QWidget* parent = VisibleOwner(owner);
  QMessageBox box(parent);
  box.setWindowTitle(FromEightBit(caption));
  box.setTextFormat(Qt::PlainText);  // a text such as "<Transaction ...>" is not markup
  box.setText(ShownText(text));
  box.setIcon(IconOf(style));
  switch (style & kButtonBits) {
    case kMbOkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Ok);
      box.setEscapeButton(QMessageBox::Cancel);
      break;
    case kMbYesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setDefaultButton(QMessageBox::Yes);
      break;
    default:
      box.setStandardButtons(QMessageBox::Ok);
      box.setEscapeButton(QMessageBox::Ok);
      break;
  }
  GiveDialogLook(box);
  box.exec();
  GiveBackKeyboard(parent);
  const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
  for (const ButtonAnswer& entry : kAnswers) {
    if (entry.button == pressed) return entry.answer;
  }
  // Closed without a button: the box's way out.
  return (style & kButtonBits) == kMbYesNo      ? kAnswerNo
         : (style & kButtonBits) == kMbOkCancel ? kAnswerCancel
                                                : kAnswerOk;
}

int MessageBox(Dialog* owner, std::string_view text, std::string_view caption, unsigned style) {
  return MessageBox(owner ? static_cast<QWidget*>(owner->window()) : nullptr, text, caption, style);
}

}  // namespace credora::platform
