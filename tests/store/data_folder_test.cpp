// The per-user data folder and the check that a data folder can be used.
#include "store/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "tests/support/file_bytes.h"

namespace credora::test {
namespace {

// Sets (or, with nothing, unsets) a variable for the life of the object.
class ScopedVariable {
 public:
  // The old value is copied into a string before setenv or unsetenv runs, since those calls may
  // invalidate the pointer that getenv returned.
  ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  // Restores the saved value, or unsets the variable if it had none.
  ~ScopedVariable() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Held as a pointer, not copied, so the name must outlive the object; the tests pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(UserDataFolder, FollowsXdgDataHomeElseTheHomeFolder) {
  struct Case {
    std::optional<std::string> dataHome;
    std::optional<std::string> home;
    std::string folder;
  };
  // An absolute XDG_DATA_HOME gets credora appended. When it is unset, empty or relative, the
  // folder falls back to .local/share/credora under HOME.
  const Case cases[] = {
      {"/srv/data", "/home/thandi", "/srv/data/credora"},
      {std::nullopt, "/home/thandi", "/home/thandi/.local/share/credora"},
      {"", "/home/thandi", "/home/thandi/.local/share/credora"},
      {"relative/data", "/home/thandi", "/home/thandi/.local/share/credora"},  // not absolute
  };
  for (const Case& c : cases) {
    // Declared in the loop body, both variables are restored at the end of each case, home first,
    // then dataHome.
    ScopedVariable dataHome("XDG_DATA_HOME", c.dataHome);
    ScopedVariable home("HOME", c.home);
    EXPECT_EQ(UserDataFolder(), c.folder) << c.dataHome.value_or("(unset)");
  }
}

TEST(PrepareDataFolder, MakesAMissingFolderPrivateAndRefusesOneThatCannotBe) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("credora-folder-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root);
  const std::string made = (root / "share" / "credora").string();
  // Both share and credora are missing, so the parents are made too.
  EXPECT_EQ(PrepareDataFolder(made), "");
  struct stat info {};
  ASSERT_EQ(::stat(made.c_str(), &info), 0);
  // Masking with 0777 drops the file-type bits, leaving only the permissions.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(PrepareDataFolder(made), "");  // an existing folder is fine too
  EXPECT_TRUE(std::filesystem::is_empty(made)) << "the write probe was left behind";

  WriteFileBytes((root / "plain").string(), "a file, not a folder");
  // A path that is a file, a path below a file and an empty path each give a non-empty error.
  EXPECT_NE(PrepareDataFolder((root / "plain").string()), "");
  EXPECT_NE(PrepareDataFolder((root / "plain" / "credora").string()), "");
  EXPECT_NE(PrepareDataFolder(""), "");
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace credora::test
