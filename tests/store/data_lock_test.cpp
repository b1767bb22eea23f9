/*
 * Tests the process-wide data lock: only one holder at a time within a process, moving a lock
 * carries the hold with it, a waiting acquire succeeds once another process lets go, and a missing
 * data folder yields no lock.
 */
#include "store/data_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "store/data_dir.h"
#include "tests/store/lock_holder.h"
#include "tests/store/store_fixture.h"

namespace credora::test {
namespace {

using DataLockTest = StoreTest;

TEST_F(DataLockTest, OneHolderAtATimeAndFreeAgainWhenReleased) {
  auto first = DataLock::acquire(DataLock::Wait::kNo);
  ASSERT_TRUE(first.has_value());
  EXPECT_FALSE(DataLock::acquire(DataLock::Wait::kNo).has_value());
  DataLock moved = std::move(*first);
  first.reset();  // the moved-from lock releases nothing
  // The lock is still held after first.reset(), so the move carried the hold into `moved`; only
  // destroying the lock moved out of it frees it for the next acquire.
  EXPECT_FALSE(DataLock::acquire(DataLock::Wait::kNo).has_value());
  { DataLock gone = std::move(moved); }
  EXPECT_TRUE(DataLock::acquire(DataLock::Wait::kNo).has_value());
}

TEST_F(DataLockTest, AnotherProcessWaitsForTheHolderAndADeadHolderLocksNobodyOut) {
  const pid_t child = HoldDataLockInChild(200);
  ASSERT_GT(child, 0);
  EXPECT_FALSE(DataLock::acquire(DataLock::Wait::kNo).has_value());
  EXPECT_TRUE(DataLock::acquire(DataLock::Wait::kYes).has_value());
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
}

TEST_F(DataLockTest, AMissingFolderGivesNoLock) {
  SetDataDirectory(path("no-such-folder"));
  EXPECT_FALSE(DataLock::acquire(DataLock::Wait::kNo).has_value());
}

}  // namespace
}  // namespace credora::test
