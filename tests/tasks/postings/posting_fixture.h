// The fixture of the posting tests: a private data directory at 6 October 2006, 09:30, holding
// the files every posting scenario starts from (tests/support/posting_scenarios.h).
#pragma once

#include <string>

#include "tests/support/data_directory_test.h"
#include "tests/support/folder_state.h"
#include "tests/support/posting_scenarios.h"

namespace credora::test {

class PostingTest : public DataDirectoryTest {
 protected:
  PostingTest() : DataDirectoryTest({2006, 10, 6, 9, 30, 0}) {}

 public:
  // Writes the start files (whatever was there goes) and loads them as the program does.
  void start();
  // The store's memory as a new process finds it, then loaded again from the files.
  void restart();
  FolderState folder() const { return ReadFolderState(directory); }
  // The records in memory, and the client file through its mapping, match the files.
  void expectMemoryMatchesFiles() const;
  // The integrity check finds nothing wrong with the files; its findings otherwise.
  std::string integrityFindings() const { return IntegrityFindingsOf(directory); }

  static FolderState StartFolder() { return PostingStartFolder(); }
};

}  // namespace credora::test
