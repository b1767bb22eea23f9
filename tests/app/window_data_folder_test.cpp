// The windowed program's data folder: made when missing, and a folder that cannot be used is
// told in a message box that says where, after which the program ends.
#include "app/window_data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/message_box.h"
#include "platform/scripted_user.h"
#include "store/data_dir.h"
#include "store/data_restore.h"
#include "tests/support/file_bytes.h"

namespace credora::app {
namespace {

class WindowDataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("credora-window-folder-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_);
    if (const char* old = std::getenv("XDG_DATA_HOME")) saved_ = old;
  }
  void TearDown() override {
    SetDataDirectory("");
    if (saved_) {
      ::setenv("XDG_DATA_HOME", saved_->c_str(), 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
    std::filesystem::remove_all(root_);
  }

  std::filesystem::path root_;
  std::optional<std::string> saved_;
  platform::ScriptedUser user_;
};

TEST_F(WindowDataFolder, AMissingFolderIsMadeAndBecomesTheDataFolder) {
  const std::string folder = (root_ / "branch" / "books").string();
  EXPECT_TRUE(OpenDataFolder(FolderChoice::kGiven, folder));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(DataDirectoryPath(), folder);
  EXPECT_TRUE(user_.messages().empty());
}

TEST_F(WindowDataFolder, AFolderThatCannotBeUsedIsToldWithItsPlace) {
  test::WriteFileBytes((root_ / "plain").string(), "a file where a folder should be");
  ::setenv("XDG_DATA_HOME", (root_ / "plain").c_str(), 1);
  EXPECT_FALSE(OpenDataFolder(FolderChoice::kUser, ""));
  ASSERT_EQ(user_.messages().size(), 1u);
  const platform::RecordedMessage& told = user_.messages()[0];
  EXPECT_EQ(told.caption, "Event notification");
  EXPECT_EQ(told.style, platform::kMbOk | platform::kMbIconError);
  EXPECT_TRUE(told.text.starts_with("The data folder\r\n" + (root_ / "plain").string() +
                                    "/credora\r\ncannot be used: "))
      << told.text;
}

TEST_F(WindowDataFolder, ARestoreThatCannotBeCompletedStopsTheStart) {
  const std::string folder = root_.string();
  test::WriteFileBytes(folder + "/" + kRestoreIntentFile, "Credora restore\nput BRA");
  EXPECT_FALSE(OpenDataFolder(FolderChoice::kGiven, folder));
  ASSERT_EQ(user_.messages().size(), 1u);
  EXPECT_NE(user_.messages()[0].text.find("interrupted restore is damaged"), std::string::npos)
      << user_.messages()[0].text;
}

}  // namespace
}  // namespace credora::app
