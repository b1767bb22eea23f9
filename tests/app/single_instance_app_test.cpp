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
#include <thread>

#include "app/app_texts.h"
#include "platform/single_instance.h"

namespace credora::testing {
namespace {

using namespace std::chrono_literals;

class RealApplication : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/credora-app-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    directory_ = pattern;
    runtime_ = directory_ + "/runtime";
    std::filesystem::create_directory(runtime_);
    std::filesystem::permissions(runtime_, std::filesystem::perms::owner_all);
  }
  void TearDown() override {
    for (pid_t pid : started_) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
    std::filesystem::remove_all(directory_);
  }

  // Starts the application in the data directory with its own runtime directory.
  pid_t start() {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
      if (::chdir(directory_.c_str()) != 0) ::_exit(127);
      ::execl(CREDORA_BINARY, CREDORA_BINARY, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    if (pid > 0) started_.push_back(pid);
    return pid;
  }

  std::string lockPath() const {
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = old ? old : "";
    ::setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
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
    for (auto waited = 0ms; waited < 30s; waited += 20ms) {
      if (holdsLock(pid)) return true;
      std::this_thread::sleep_for(20ms);
    }
    return false;
  }

  // The exit status when the process ends within the time, else nothing.
  static std::optional<int> waitForExit(pid_t pid, std::chrono::milliseconds limit) {
    for (auto waited = 0ms; waited < limit; waited += 10ms) {
      int status = 0;
      if (::waitpid(pid, &status, WNOHANG) == pid) return status;
      std::this_thread::sleep_for(10ms);
    }
    return std::nullopt;
  }

  void forget(pid_t pid) { std::erase(started_, pid); }

  std::string directory_;
  std::string runtime_;
  std::vector<pid_t> started_;
};

TEST_F(RealApplication, ASecondStartEndsAtOnceAndAKilledFirstLocksNobodyOut) {
  const pid_t first = start();
  ASSERT_GT(first, 0);
  ASSERT_TRUE(waitForLock(first)) << "the first instance never took its lock";

  const pid_t second = start();
  const std::optional<int> status = waitForExit(second, 20s);
  ASSERT_TRUE(status.has_value()) << "the second instance kept running";
  forget(second);
  EXPECT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 0);
  EXPECT_FALSE(waitForExit(first, 0ms).has_value()) << "the first instance ended";

  ::kill(first, SIGKILL);
  ::waitpid(first, nullptr, 0);
  forget(first);

  const pid_t third = start();
  ASSERT_TRUE(waitForLock(third)) << "a start after the crash was refused";
  EXPECT_FALSE(waitForExit(third, 200ms).has_value());
}

}  // namespace
}  // namespace credora::testing
