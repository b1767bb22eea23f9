#include "tasks/posting_message.h"

#include "platform/message_box.h"

namespace credora {

void TellNotPosted(platform::Dialog& dialog, const PostingResult& result, FailureStyle failure) {
  if (result.warning) {
    platform::MessageBox(&dialog, result.warning, platform::kCaption, platform::kMbIconWarning);
  }
  const bool plain =
      result.outcome == PostingResult::Outcome::kFailed && failure == FailureStyle::kPlain;
  platform::MessageBox(&dialog, result.message, platform::kCaption,
                       plain ? platform::kMbOk : platform::kMbIconError);
}

}  // namespace credora
