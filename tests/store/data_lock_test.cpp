#include "store/data_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "store/data_dir.h"
#include "tests/store/store_fixture.h"

namespace credora::testing {
namespace {

using DataLockTest = StoreTest;

TEST_F(DataLockTest, OneHolderAtATimeAndFreeAgainWhenReleased) {
  auto first = DataLock::acquire(DataLock::Wait::kNo);
  ASSERT_TRUE(first.has_value());
  EXPECT_FALSE(DataLock::acquire(DataLock::Wait::kNo).has_value());
  DataLock moved = std::move(*first);
  first.reset();  // the moved-from lock releases nothing
  EXPECT_FALSE(DataLock::acquire(DataLock::Wait::kNo).has_value());
  { DataLock gone = std::move(moved); }
  EXPECT_TRUE(DataLock::acquire(DataLock::Wait::kNo).has_value());
}

TEST_F(DataLockTest, AnotherProcessWaitsForTheHolderAndADeadHolderLocksNobodyOut) {
  // The child holds the lock (a forked copy of a held descriptor would keep it held), says so,
  // and dies a moment later without releasing it.
  int held[2];
  ASSERT_EQ(::pipe(held), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto lock = DataLock::acquire(DataLock::Wait::kNo);
    const char yes = lock ? 1 : 0;
    [[maybe_unused]] const auto told = ::write(held[1], &yes, 1);
    ::usleep(200 * 1000);
    ::_exit(0);
  }
  char yes = 0;
  ASSERT_EQ(::read(held[0], &yes, 1), 1);
  ::close(held[0]);
  ::close(held[1]);
  ASSERT_EQ(yes, 1);
  EXPECT_FALSE(DataLock::acquire(DataLock::Wait::kNo).has_value());
  EXPECT_TRUE(DataLock::acquire(DataLock::Wait::kYes).has_value());
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
}

TEST_F(DataLockTest, AMissingFolderGivesNoLock) {
  SetDataDirectory(Path("no-such-folder"));
  EXPECT_FALSE(DataLock::acquire(DataLock::Wait::kNo).has_value());
}

}  // namespace
}  // namespace credora::testing
