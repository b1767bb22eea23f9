// The scripted user: acts in dialogs as a person would, without an event loop.
#include "platform/scripted_user.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "platform/dialog_impl.h"
#include "platform/message_box.h"

namespace credora::platform {
namespace {

// The one installed ScriptedUser lives in a function-local static. Each constructor saves the
// current value and each destructor puts it back, so users nest like a stack.
ScriptedUser*& ActiveSlot() {
  static ScriptedUser* active = nullptr;
  return active;
}

// Reports to whichever user is active. With none installed, the message is dropped, so these
// actions outside a test report nothing.
void Problem(const std::string& what) {
  if (ScriptedUser* user = ScriptedUser::active()) user->problem(what);
}

std::string Describe(const Dialog& dialog, int id) {
  return "control " + std::to_string(id) + " of dialog " + std::to_string(dialog.templateId());
}

// A control the user can act in: present, of the kind asked for, and enabled.
template <typename Widget>
Widget* Reachable(Dialog& dialog, int id, const char* action) {
  // qobject_cast gives null both when the id names no control and when the control is of another
  // kind, so both cases are reported as "no such".
  auto* widget = qobject_cast<Widget*>(dialog.control(id));
  if (widget == nullptr) {
    Problem(std::string(action) + ": no such " + Describe(dialog, id));
  } else if (!widget->isEnabledTo(dialog.window())) {
    Problem(std::string(action) + ": " + Describe(dialog, id) + " is disabled");
    widget = nullptr;
  } else if (dialog.ended()) {
    Problem(std::string(action) + ": dialog " + std::to_string(dialog.templateId()) +
            " has already closed");
    widget = nullptr;
  }
  return widget;
}

bool IsTwoButtonStyle(unsigned style) {
  // The low four bits of a style choose the button set. The other bits do not matter here.
  const unsigned buttons = style & 0x0F;
  return buttons == kMbOkCancel || buttons == kMbYesNo;
}

bool AnswerFits(unsigned style, int answer) {
  switch (style & 0x0F) {
    case kMbOkCancel:
      return answer == kAnswerOk || answer == kAnswerCancel;
    case kMbYesNo:
      return answer == kAnswerYes || answer == kAnswerNo;
    default:
      // Any other button set, including a box with one button, accepts only OK.
      return answer == kAnswerOk;
  }
}

}  // namespace

void ScriptContext::type(int id, std::string_view text) {
  auto* edit = Reachable<QLineEdit>(dialog_, id, "type");
  if (edit == nullptr) return;
  // Every action moves the scripted focus to its control before touching it, as a person's click
  // into the control would.
  dialog_.impl().moveScriptedFocus(id);
  // Select everything and type over it, one character at a time through the box's own rules.
  edit->selectAll();
  // With empty text the selection is deleted, so the box ends up empty. Each byte is inserted on
  // its own as the code point 0–255, so the box's own limits apply per character and a multi-byte
  // sequence becomes several characters.
  if (text.empty()) edit->del();
  for (const char c : text) {
    edit->insert(QString(QChar(static_cast<unsigned char>(c))));
  }
}

void ScriptContext::tick(int id, bool on) {
  auto* box = Reachable<QCheckBox>(dialog_, id, "tick");
  if (box == nullptr) return;
  dialog_.impl().moveScriptedFocus(id);
  // The box is clicked only when its state differs. So tick(id, true) on a ticked box leaves it
  // ticked instead of toggling it off.
  if (box->isChecked() != on) box->click();
}

void ScriptContext::click(int id) {
  auto* button = Reachable<QAbstractButton>(dialog_, id, "click");
  if (button == nullptr) return;
  dialog_.impl().moveScriptedFocus(id);
  button->click();
}

void ScriptContext::escape() {
  if (dialog_.ended()) return Problem("escape: dialog has already closed");
  // sendEvent delivers the key press to the window synchronously, so no event loop is needed.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(dialog_.window(), &press);
}

void ScriptContext::closeBox() {
  if (dialog_.ended()) return Problem("close box: dialog has already closed");
  // The window may accept or ignore this close event, just as it may for the title bar's close
  // box.
  QCloseEvent close;
  QCoreApplication::sendEvent(dialog_.window(), &close);
}

void ScriptContext::scroll(int id, ScrollRequest request, int trackPosition) {
  auto* bar = Reachable<QScrollBar>(dialog_, id, "scroll");
  if (bar == nullptr) return;
  dialog_.impl().moveScriptedFocus(id);
  // The line, page and end requests map to slider actions. triggerAction moves the value by the
  // bar's own steps, clamped to its range.
  QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
  switch (request) {
    case ScrollRequest::LineLeft:
      action = QAbstractSlider::SliderSingleStepSub;
      break;
    case ScrollRequest::LineRight:
      action = QAbstractSlider::SliderSingleStepAdd;
      break;
    case ScrollRequest::PageLeft:
      action = QAbstractSlider::SliderPageStepSub;
      break;
    case ScrollRequest::PageRight:
      action = QAbstractSlider::SliderPageStepAdd;
      break;
    case ScrollRequest::ToLeftEnd:
      action = QAbstractSlider::SliderToMinimum;
      break;
    case ScrollRequest::ToRightEnd:
      action = QAbstractSlider::SliderToMaximum;
      break;
    case ScrollRequest::ThumbTrack:
    case ScrollRequest::ThumbPosition:
    // The thumb and release requests go to the dialog with trackPosition. They return before
    // triggerAction, which would otherwise run with SliderNoAction.
    case ScrollRequest::EndScroll:
      // The thumb and the release carry a position of their own.
      dialog_.impl().scroll(id, request, trackPosition);
      return;
  }
  bar->triggerAction(action);
}

void ScriptContext::pickDate(int id, int year, int month, int day) {
  auto* calendar = Reachable<QCalendarWidget>(dialog_, id, "pick date");
  if (calendar == nullptr) return;
  // QDate rejects impossible days such as 30 February. A day outside the calendar's range is
  // refused the same way, and the selection stays as it was.
  const QDate date(year, month, day);
  if (!date.isValid() || date < calendar->minimumDate() || date > calendar->maximumDate()) {
    return Problem("pick date: no such day in " + Describe(dialog_, id));
  }
  dialog_.impl().moveScriptedFocus(id);
  calendar->setSelectedDate(date);
  // setSelectedDate emits selectionChanged but not clicked. Emitting clicked here also reaches
  // handlers that react only to a user's click.
  Q_EMIT calendar->clicked(date);
}

std::string ScriptContext::shown(int id) const {
  if (auto* edit = qobject_cast<QLineEdit*>(dialog_.control(id))) {
    // For a line edit the text comes from displayText, so a password box yields its mask
    // characters. Other controls go through the dialog's text.
    return ToEightBit(edit->displayText());
  }
  return dialog_.text(id);
}

// The user that was active before is remembered here and restored by the destructor. Users must
// therefore be destroyed in the reverse order of their creation.
ScriptedUser::ScriptedUser() : previous_(ActiveSlot()) {
  ActiveSlot() = this;
}

ScriptedUser::~ScriptedUser() {
  ActiveSlot() = previous_;
}

ScriptedUser* ScriptedUser::active() {
  return ActiveSlot();
}

void ScriptedUser::on(int templateId, Script script) {
  scripts_.emplace_back(templateId, std::move(script));
}

void ScriptedUser::onWindow(std::string scriptKey, WindowScript script) {
  windowScripts_.emplace_back(std::move(scriptKey), std::move(script));
}

void ScriptedUser::answer(int button) {
  answers_.push_back(button);
}

std::vector<std::string> ScriptedUser::messageTexts() const {
  std::vector<std::string> texts;
  // Only the texts are copied, in the order the boxes were shown.
  for (const RecordedMessage& message : messages_) texts.push_back(message.text);
  return texts;
}

int ScriptedUser::pendingScripts() const {
  return static_cast<int>(scripts_.size() + windowScripts_.size());
}

int ScriptedUser::pendingAnswers() const {
  return static_cast<int>(answers_.size());
}

bool ScriptedUser::runScript(int templateId, Dialog& dialog) {
  // The first script queued for this template wins. It is moved out and erased before it runs, so
  // if it opens the same dialog again, the next queued script is the one found, and the running
  // function is not destroyed by the erase.
  for (auto it = scripts_.begin(); it != scripts_.end(); ++it) {
    if (it->first != templateId) continue;
    Script script = std::move(it->second);
    scripts_.erase(it);
    ScriptContext context(dialog);
    script(context);
    return true;
  }
  return false;
}

bool ScriptedUser::runWindowScript(std::string_view key, QDialog& window) {
  // Window scripts are matched by key in the same first-queued, removed-before-run way.
  for (auto it = windowScripts_.begin(); it != windowScripts_.end(); ++it) {
    if (it->first != key) continue;
    WindowScript script = std::move(it->second);
    windowScripts_.erase(it);
    script(window);
    return true;
  }
  return false;
}

int ScriptedUser::takeAnswer(std::string_view text, std::string_view caption, unsigned style) {
  // The refusal is No for a Yes/No box and Cancel otherwise. It is used only for two-button boxes,
  // since a one-button box keeps OK.
  const int refusal = (style & 0x0F) == kMbYesNo ? kAnswerNo : kAnswerCancel;
  int answer = kAnswerOk;
  if (IsTwoButtonStyle(style)) {
    if (answers_.empty()) {
      problem("no answer queued for the message \"" + std::string(text) + "\"");
      answer = refusal;
    } else {
      answer = answers_.front();
      // The queue is first in, first out. Example: after answer(kAnswerYes) and
      // answer(kAnswerCancel), a Yes/No box takes Yes and a following OK/Cancel box takes Cancel.
      answers_.erase(answers_.begin());
      // An answer that does not fit is still consumed, not kept for the next box.
      if (!AnswerFits(style, answer)) {
        problem("answer " + std::to_string(answer) + " does not fit the buttons of \"" +
                std::string(text) + "\"");
        answer = refusal;
      }
    }
  }
  // Every box is recorded, including those with one button, and the observer sees the stored
  // record only after it is in messages_.
  messages_.push_back({std::string(text), std::string(caption), style, answer});
  if (observer_) observer_(messages_.back());
  return answer;
}

}  // namespace credora::platform
