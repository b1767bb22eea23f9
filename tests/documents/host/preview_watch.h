// What the document host showed: each opening of the print preview as the scripted user saw
// it, and the answers to the last-chance question.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/rich_text.h"
#include "platform/scripted_user.h"

namespace credora::host_test {

struct Showing {
  std::string text;                           // the document control's text as it was shown
  std::vector<platform::CharFormatRun> runs;  // and its format runs
  std::vector<int> tabStops;                  // the stops of its last paragraph (empty: default)
  int pages = 0;                              // pages the preview paginated
  std::string ownerName;                      // object name of the preview's owner window
  std::string ownerCaption;
  bool ownerVisible = true;
  bool ownerStaysOnTop = false;
  std::string ownersOwnerName;  // the window that owns the host
};

// Registers scripts for the preview window; each records what it shows and closes it by its
// close box, as a user would. The document control is found through the current document,
// which the host holds while it is open.
class PreviewWatch {
 public:
  explicit PreviewWatch(platform::ScriptedUser& user) : user_(user) {}

  // Expects `count` more openings of the preview; `inspect` runs inside each, before it closes.
  void expect(int count, std::function<void(const Showing&)> inspect = {});
  const std::vector<Showing>& showings() const { return showings_; }

 private:
  platform::ScriptedUser& user_;
  std::vector<Showing> showings_;
};

// Queues the answers to the last-chance question: No `noes` times, then Yes.
void AnswerLastChance(platform::ScriptedUser& user, int noes);

// The recorded messages that are the last-chance question, each checked for its caption
// and style.
int LastChancePrompts(const platform::ScriptedUser& user);

// The whole text's runs as (text, document format) pairs; a run in any other format is named
// "unknown" so a comparison shows it.
std::vector<std::pair<std::string, std::string>> NamedRuns(
    const std::vector<platform::CharFormatRun>& runs);

}  // namespace credora::host_test
