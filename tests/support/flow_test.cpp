/*
 * Adds to the data-folder fixture a scripted user for real dialog flows and record helpers for the
 * branch and stock files. At teardown it checks that the script was used up and no problems were
 * recorded.
 */
#include "tests/support/flow_test.h"

#include "store/data_dir.h"
#include "tests/support/record_bytes.h"
#include "tests/support/task_scripts.h"

namespace credora::test {

void FlowTest::TearDown() {
  // front() is evaluated only for the failure message, that is, only when problems is not empty.
  EXPECT_TRUE(user.problems().empty()) << user.problems().front();
  EXPECT_EQ(user.pendingScripts(), 0);
  EXPECT_EQ(user.pendingAnswers(), 0);
  DataDirectoryTest::TearDown();
}

void FlowTest::runTask(void (*task)(platform::Dialog& owner)) {
  RunFromOwner(user, task);
}

void FlowTest::storeBranch(const BranchRecord& branch) const {
  writeBytes(kBranchFile, Bytes(branch));
}

void FlowTest::storeStock(const StockRecord& stock) const {
  writeBytes(kStockFile, Bytes(stock));
}

BranchRecord FlowTest::branchOnFile() const {
  return RecordFrom<BranchRecord>(bytes(kBranchFile));
}

StockRecord FlowTest::stockOnFile() const {
  return RecordFrom<StockRecord>(bytes(kStockFile));
}

std::vector<std::string> FlowTest::messagesSince(std::size_t from) const {
  const std::vector<std::string> all = messages();
  // For example, five messages and from 3 give the last two; from 5 or more gives none.
  return from < all.size()
             ? std::vector<std::string>(all.begin() + static_cast<long>(from), all.end())
             : std::vector<std::string>{};
}

std::vector<unsigned> FlowTest::styles() const {
  std::vector<unsigned> result;
  for (const platform::RecordedMessage& m : user.messages()) result.push_back(m.style);
  return result;
}

}  // namespace credora::test
