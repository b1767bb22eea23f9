#include "tasks/posting_message.h"

#include "platform/message_box.h"

namespace credora {

void TellNotPosted(platform::Dialog& dialog, const PostingResult& result, FailureStyle failure) {
  if (result.warning) {
    platform::Inform(dialog, result.warning, platform::kMbIconWarning);
  }
  const bool plain =
      result.outcome == PostingResult::Outcome::kFailed && failure == FailureStyle::kPlain;
  if (plain) return platform::Inform(dialog, result.message, platform::kMbOk);
  platform::Refuse(dialog, result.message);
}

}  // namespace credora
