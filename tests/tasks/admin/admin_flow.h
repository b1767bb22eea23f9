// The fixture of the administrator and shift flows: an empty data directory, a fixed clock, the
// store as at start-up, and a scripted user that drives the real dialogs.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "platform/scripted_user.h"
#include "store/records.h"

namespace credora::testing {

// 6 December 2026, 14:05:09: log lines end ",06122026,14:05:09\r\n".
inline constexpr const char* kLogStamp = ",06122026,14:05:09\r\n";

class AdminFlow : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs `task` from inside an owner dialog, as the main dialog would.
  void RunTask(void (*task)(platform::Dialog& owner));

  std::string path(const std::string& file) const;
  bool exists(const std::string& file) const;
  std::string bytes(const std::string& file) const;
  void writeBytes(const std::string& file, const std::string& content) const;
  std::vector<std::string> logLines() const;  // each with its "\r\n"

  // Writes the records as a previous run would have left them, then forgets them in memory.
  void storeBranch(const BranchRecord& branch) const;
  void storeStock(const StockRecord& stock) const;

  // Every message box text shown, in order.
  std::vector<std::string> messages() const { return user.messageTexts(); }
  std::vector<unsigned> styles() const;

  platform::ScriptedUser user;
  std::string directory;
};

// A branch record as an administrator would have set it up.
BranchRecord SampleBranch();
StockRecord StockOf(long double unitsOnHand, long double openingStock = 0, int payments = 0,
                    int newAccounts = 0, int invoices = 0);
long double UnitsOnHand(const std::string& stockFileBytes);
long double OpeningStock(const std::string& stockFileBytes);
BranchRecord BranchFrom(const std::string& branchFileBytes);
StockRecord StockFrom(const std::string& stockFileBytes);

}  // namespace credora::testing
