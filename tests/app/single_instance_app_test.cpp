// The real application started as a user would: a second start while the first runs ends at
// once with exit code 0 and shows nothing; after the first is killed, a new start works.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "app/app_texts.h"
#include "platform/single_instance.h"
#include "tests/app/real_binary.h"
#include "tests/support/waiting.h"

namespace credora::test {
namespace {

using namespace std::chrono_literals;

class RealApplication : public ::testing::Test {
 protected:
  void SetUp() override { program_.setVariable("QT_QPA_PLATFORM", "offscreen"); }

  // Starts the application in the data directory with its own runtime directory.
  pid_t start() { return program_.start({}, program_.folder()); }

  std::string lockPath() const {
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = old ? old : "";
    ::setenv("XDG_RUNTIME_DIR", program_.runtime().c_str(), 1);
    const std::string path = platform::SingleInstanceLockPath(app::kApplicationText);
    if (old) {
      ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    } else {
      ::unsetenv("XDG_RUNTIME_DIR");
    }
    return path;
  }

  // Whether `pid` holds the instance lock, as the kernel's lock table says (looking does not
  // take the lock).
  bool holdsLock(pid_t pid) const {
    struct stat info {};
    if (::stat(lockPath().c_str(), &info) != 0) return false;
    std::ifstream locks("/proc/locks");
    std::string line;
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on "text" + std::string when it
    // optimises.
    const std::string owner = std::string(" ").append(std::to_string(pid)).append(" ");
    const std::string inode = std::string(":").append(std::to_string(info.st_ino)).append(" ");
    while (std::getline(locks, line)) {
      if (line.find("FLOCK") != std::string::npos && line.find(owner) != std::string::npos &&
          line.find(inode) != std::string::npos) {
        return true;
      }
    }
    return false;
  }

  bool waitForLock(pid_t pid) const {
    return WaitUntil([&] { return holdsLock(pid); }, 30s);
  }

  RealBinary program_;
};

TEST_F(RealApplication, ASecondStartEndsAtOnceAndAKilledFirstLocksNobodyOut) {
  const pid_t first = start();
  ASSERT_GT(first, 0);
  ASSERT_TRUE(waitForLock(first)) << "the first instance never took its lock";

  const pid_t second = start();
  const std::optional<int> status = WaitForExit(second, 20s);
  ASSERT_TRUE(status.has_value()) << "the second instance kept running";
  program_.forget(second);
  EXPECT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 0);
  EXPECT_FALSE(WaitForExit(first, 0ms).has_value()) << "the first instance ended";

  program_.kill(first);

  const pid_t third = start();
  ASSERT_TRUE(waitForLock(third)) << "a start after the crash was refused";
  EXPECT_FALSE(WaitForExit(third, 200ms).has_value());
}

}  // namespace
}  // namespace credora::test
