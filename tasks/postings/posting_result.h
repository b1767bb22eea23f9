// What became of a posting: done; refused by one of its rules; or failed on the files. Neither
// a refused nor a failed posting changed any file (store/posting.h says how a failure is taken
// back), so the dialog only shows the message and lets the user try again.
#pragma once

#include "store/account_file.h"

namespace credora {

struct PostingResult {
  enum class Outcome { kDone, kRefused, kFailed };
  Outcome outcome = Outcome::kDone;
  const char* message = nullptr;  // refused or failed: the system's text to show
  const char* warning = nullptr;  // shown first, with the warning icon, when there is one

  static PostingResult Done() { return {}; }
  static PostingResult Refused(const char* text, const char* warningFirst = nullptr) {
    return {Outcome::kRefused, text, warningFirst};
  }
  static PostingResult Failed() { return {Outcome::kFailed, kFileFailureMessage, nullptr}; }
  bool done() const { return outcome == Outcome::kDone; }
};

}  // namespace credora
