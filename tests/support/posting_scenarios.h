// Every posting of the program on one set of files, as the posting tests and the sweeps run
// them: a branch with a shift in progress, a float of 5000, client 12000041 without a loan,
// client 12000042 owing invoice 16, and one log line. Each scenario runs its posting on those
// files with the records read and the client file mapped, as its dialog would. Standard
// library only, so that the sweeps run them without any window.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tasks/postings/posting_result.h"
#include "tests/support/folder_state.h"

namespace credora::test {

struct PostingScenario {
  const char* name;
  std::function<PostingResult()> post;
};

// Branch Apply, stock booking, shift start and end, new and re-submitted client, loan, part
// payment, settling payment.
const std::vector<PostingScenario>& PostingScenarios();
const PostingScenario& Scenario(const char* name);

// The files every scenario starts from.
FolderState PostingStartFolder();

// The store's memory as a new process finds it, then the records read and the client file
// mapped as the dialogs do; false when the client file cannot be opened.
bool LoadStoreAsDialogsDo();

// Every finding of the integrity check of `directory`, one per line; "" when the files agree.
std::string IntegrityFindingsOf(const std::string& directory);

}  // namespace credora::test
