// The single-instance lock: held while its holder lives, free again the moment it dies, even
// when it is killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/single_instance.h"

namespace credora::platform {
namespace {

// Each test gets a fresh temporary directory as XDG_RUNTIME_DIR. The previous value is restored
// afterwards, or the variable is unset if it had none, and the directory is removed.
class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the XXXXXX in place, so pattern then holds the created path.
    char pattern[] = "/tmp/credora-lock-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    directory_ = pattern;
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    saved_ = old ? old : "";
    // A flag is kept separately so that an unset variable is unset again, rather than being
    // restored as an empty string.
    hadOld_ = old != nullptr;
    ::setenv("XDG_RUNTIME_DIR", directory_.c_str(), 1);
  }
  void TearDown() override {
    if (hadOld_) {
      ::setenv("XDG_RUNTIME_DIR", saved_.c_str(), 1);
    } else {
      ::unsetenv("XDG_RUNTIME_DIR");
    }
    std::filesystem::remove_all(directory_);
  }
  std::string directory_;
  std::string saved_;
  bool hadOld_ = false;
};

constexpr const char* kMarker = " for Test ver 1.0";

TEST_F(SingleInstanceTest, TheLockLivesInTheRuntimeDirectoryAndNamesUserAndMarker) {
  const std::string path = SingleInstanceLockPath(kMarker);
  EXPECT_EQ(path.rfind(directory_ + "/", 0), 0u) << path;
  EXPECT_NE(path.find(std::to_string(::getuid())), std::string::npos);
  EXPECT_NE(path.find(kMarker), std::string::npos);
}

// A second holder with the same marker is refused while the first lives, and another marker locks
// independently. Destroying the first frees the lock.
TEST_F(SingleInstanceTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  auto first = std::make_unique<SingleInstance>(kMarker);
  EXPECT_TRUE(first->acquire());
  {
    SingleInstance second(kMarker);
    EXPECT_FALSE(second.acquire());
    SingleInstance other(" for Another ver 1.0");
    EXPECT_TRUE(other.acquire());
  }
  first.reset();
  SingleInstance third(kMarker);
  EXPECT_TRUE(third.acquire());
}

TEST_F(SingleInstanceTest, AKilledHolderLeavesNoLockBehind) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child takes the lock, reports y or n through the pipe, then pauses until it is killed.
  if (child == 0) {
    SingleInstance held(kMarker);
    const char ok = held.acquire() ? 'y' : 'n';
    (void)!::write(ready[1], &ok, 1);
    ::pause();
    ::_exit(0);
  }
  char ok = 0;
  // The read blocks until the child has reported, so the parent only tests after the lock is held.
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  EXPECT_EQ(ok, 'y');
  {
    SingleInstance refused(kMarker);
    EXPECT_FALSE(refused.acquire());
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status));
  SingleInstance after(kMarker);
  EXPECT_TRUE(after.acquire());
  ::close(ready[0]);
  ::close(ready[1]);
}

}  // namespace
}  // namespace credora::platform
