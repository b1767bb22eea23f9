// A dialog with one control of every kind, and a procedure that writes down what it hears.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/dialog.h"

namespace credora::platform::test {

enum TestIds {
  kNameLabel = 100,
  kNameBox = 101,
  kDigitsLabel = 102,
  kDigitsBox = 103,
  kSecretLabel = 104,
  kSecretBox = 105,
  kAgree = 106,
  kApply = 107,
  kBrowseLabel = 110,
  kBrowseBar = 111,
  kHistory = 112,
  kCalendar = 113,
  kPlainLabel = 114,
  kConsent = 115,
  kConsentFrame = 116,
  kNote = 117,
};

inline constexpr int kTestTemplateId = 900;
inline constexpr int kInnerTemplateId = 950;
inline constexpr int kHiddenTemplateId = 960;
inline constexpr const char* kConsentText =
    "I agree with what is shown and understand that I answer for it.";

const DialogTemplate& TestTemplate();
const DialogTemplate& InnerTemplate();  // a small dialog opened from inside another
const DialogTemplate& HiddenTemplate();

// Writes every call as one line, e.g. "command 107" or "notify 101 change"; the hooks let a
// test act at init or on a command.
class RecordingProc : public DialogProc {
 public:
  std::vector<std::string> calls;
  std::function<void(Dialog&)> onInit;
  std::function<bool(Dialog&, int)> onCommand;  // true: handled, skip the default
  std::function<void(Dialog&, int, ScrollRequest, int)> onScroll;

  void init(Dialog& dialog) override;
  void command(Dialog& dialog, int id) override;
  void notify(Dialog& dialog, int id, Notify what) override;
  void scroll(Dialog& dialog, int id, ScrollRequest request, int trackPosition) override;
  void dateSelected(Dialog& dialog, int id, int year, int month, int day) override;
  void closing(Dialog& dialog) override;
};

std::string RequestName(ScrollRequest request);

}  // namespace credora::platform::test
