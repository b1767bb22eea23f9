// A flow through the real dialogs: the data directory and clock of DataDirectoryTest and a
// scripted user that drives the dialogs. At the end every script must have run, every answer
// been taken and nothing unexpected happened.
#pragma once

#include <string>
#include <vector>

#include "platform/message_box.h"
#include "platform/scripted_user.h"
#include "store/records.h"
#include "tests/support/data_directory_test.h"

namespace credora::test {

class FlowTest : public DataDirectoryTest {
 protected:
  using DataDirectoryTest::DataDirectoryTest;
  void TearDown() override;

 public:
  // Runs `task` from inside an owner dialog, as the main dialog does.
  void runTask(void (*task)(platform::Dialog& owner));

  // Writes the records as a previous run left them; nothing is read into memory.
  void storeBranch(const BranchRecord& branch) const;
  void storeStock(const StockRecord& stock) const;

  // The records on file (what a short file lacks reads as zero).
  BranchRecord branchOnFile() const;
  StockRecord stockOnFile() const;

  // Every message box text shown, in order; those from the `from`th on; and their styles.
  std::vector<std::string> messages() const { return user.messageTexts(); }
  std::vector<std::string> messagesSince(std::size_t from) const;
  std::vector<unsigned> styles() const;

  platform::ScriptedUser user;
};

}  // namespace credora::test
