// What a dialog shows when its posting was not done: a warning first when there is one, then
// the refusal with the error icon, or the failure on the files in the dialog's own style.
#pragma once

#include "platform/dialog.h"
#include "tasks/postings/posting_result.h"

namespace credora {

enum class FailureStyle {
  kPlain,  // the administrator's and the shift dialogs: no icon
  kError,  // the client dialogs: the error icon
};

void TellNotPosted(platform::Dialog& dialog, const PostingResult& result, FailureStyle failure);

}  // namespace credora
