// Message boxes with the application's style bits: buttons in the low nibble, icon above it.
#include "platform/message_box.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>

#include "platform/dialog_impl.h"
#include "platform/message_box_look.h"
#include "platform/scripted_user.h"

namespace credora::platform {
namespace {

constexpr unsigned kButtonBits = 0x0F;
constexpr unsigned kIconBits = 0xF0;

// The icon, and what a screen reader says of it (the toolkit leaves the icon unnamed).
struct IconStyle {
  unsigned bits;
  QMessageBox::Icon icon;
  const char* spoken;
};

constexpr IconStyle kIcons[] = {
    {kMbIconError, QMessageBox::Critical, "Error"},
    {kMbIconQuestion, QMessageBox::Question, "Question"},
    {kMbIconWarning, QMessageBox::Warning, "Warning"},
    {kMbIconInformation, QMessageBox::Information, "Information"},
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

const IconStyle* IconOf(unsigned style) {
  for (const IconStyle& entry : kIcons) {
    if ((style & kIconBits) == entry.bits) return &entry;
  }
  return nullptr;
}

void SetIcon(QMessageBox& box, unsigned style) {
  const IconStyle* icon = IconOf(style);
  box.setIcon(icon ? icon->icon : QMessageBox::NoIcon);
  if (icon == nullptr) return;
  if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"))) {
    label->setAccessibleName(QString::fromLatin1(icon->spoken));
  }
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
  SetIcon(box, style);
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

int MessageBox(std::string_view text, std::string_view caption, unsigned style) {
  return MessageBox(static_cast<QWidget*>(nullptr), text, caption, style);
}

void Refuse(Dialog& owner, std::string_view text) {
  MessageBox(&owner, text, kCaption, kMbIconError);
}

void Refuse(std::string_view text) {
  MessageBox(text, kCaption, kMbIconError);
}

void Inform(Dialog& owner, std::string_view text, unsigned icon) {
  MessageBox(&owner, text, kCaption, kMbOk | (icon & kIconBits));
}

bool Ask(Dialog& owner, std::string_view question, unsigned style) {
  const int answer = MessageBox(&owner, question, kCaption, style);
  return answer == kAnswerOk || answer == kAnswerYes;
}

}  // namespace credora::platform
