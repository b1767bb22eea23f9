// Every posting of the program on one set of files, as the tests of the posting module run
// them: a branch with a shift in progress, a float of 5000, client 12000041 without a loan,
// client 12000042 owing invoice 16, and one log line. Each scenario runs its posting on those
// files with the records read and the client file mapped, as its dialog would.
#pragma once

#include <functional>
#include <vector>

#include "tasks/postings/posting_result.h"
#include "tests/support/data_directory_test.h"
#include "tests/support/folder_state.h"

namespace credora::testing {

struct PostingScenario {
  const char* name;
  std::function<PostingResult()> post;
};

// Branch Apply, stock booking, shift start and end, new and re-submitted client, loan, part
// payment, settling payment.
const std::vector<PostingScenario>& PostingScenarios();
const PostingScenario& Scenario(const char* name);

class PostingTest : public DataDirectoryTest {
 protected:
  PostingTest() : DataDirectoryTest({2006, 10, 6, 9, 30, 0}) {}

 public:
  // Writes the files above (whatever was there goes) and loads them as the program does.
  void start();
  // The store's memory as a new process finds it, then loaded again from the files.
  void restart();
  FolderState folder() const { return ReadFolderState(directory); }
  // The records in memory, and the client file through its mapping, match the files.
  void expectMemoryMatchesFiles() const;
  // The integrity check finds nothing wrong with the files; its findings otherwise.
  std::string integrityFindings() const;

  static FolderState StartFolder();
};

}  // namespace credora::testing
