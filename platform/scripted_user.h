// The scripted user: runs modal dialogs in tests without an event loop. A script per template
// id acts in the dialog; message boxes are answered from a queue and every one is recorded.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dialog.h"

namespace credora::platform {

struct RecordedMessage {
  std::string text;
  std::string caption;
  unsigned style;
  int answer;
};

class ScriptContext {
 public:
  explicit ScriptContext(Dialog& dialog) : dialog_(dialog) {}
  Dialog& dialog() { return dialog_; }

  void type(int id, std::string_view text);  // replaces the box's text as typing would
  void tick(int id, bool on = true);
  void click(int id);
  void escape();
  void closeBox();
  void scroll(int id, ScrollRequest request, int trackPosition = 0);
  void pickDate(int id, int year, int month, int day);
  std::string shown(int id) const;  // the text the control shows

 private:
  Dialog& dialog_;
};

using Script = std::function<void(ScriptContext&)>;
using WindowScript = std::function<void(QDialog&)>;

class ScriptedUser {
 public:
  ScriptedUser();  // installs itself; at most one at a time
  ~ScriptedUser();
  ScriptedUser(const ScriptedUser&) = delete;
  ScriptedUser& operator=(const ScriptedUser&) = delete;

  static ScriptedUser* active();

  // Scripts for one template run in the order given, one per opening of that dialog that
  // is still open after its init. A dialog the script leaves open is closed by its close box
  // and the fact recorded as a problem.
  void on(int templateId, Script script);
  void onWindow(std::string scriptKey, WindowScript script);

  // Answers for boxes with two buttons, in order. A box with one button is answered OK without
  // taking from the queue; an empty queue answers Cancel/No and records a problem.
  void answer(int button);
  // Called as each message box is shown (after it is recorded), for a program that must know
  // the moment, such as one that is stopped from outside at any point.
  void onMessage(std::function<void(const RecordedMessage&)> observer) {
    observer_ = std::move(observer);
  }

  const std::vector<RecordedMessage>& messages() const { return messages_; }
  std::vector<std::string> messageTexts() const;
  const std::vector<std::string>& problems() const { return problems_; }
  int pendingScripts() const;
  int pendingAnswers() const;
  // Every template dialog built while this user was active, in order of opening (also those
  // that closed during their init and so never ran a script).
  const std::vector<int>& openedDialogs() const { return opened_; }

  // Used by the runtime.
  bool runScript(int templateId, Dialog& dialog);
  bool runWindowScript(std::string_view key, QDialog& window);
  int takeAnswer(std::string_view text, std::string_view caption, unsigned style);
  void problem(std::string what) { problems_.push_back(std::move(what)); }
  void opened(int templateId) { opened_.push_back(templateId); }

 private:
  struct Pending;
  std::vector<std::pair<int, Script>> scripts_;
  std::vector<std::pair<std::string, WindowScript>> windowScripts_;
  std::vector<int> answers_;
  std::vector<RecordedMessage> messages_;
  std::vector<std::string> problems_;
  std::vector<int> opened_;
  std::function<void(const RecordedMessage&)> observer_;
  ScriptedUser* previous_ = nullptr;
};

}  // namespace credora::platform
