// What every client dialog shares: the preconditions that keep it from opening, the client
// file held while it is open, and released again on every way out.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "client_flow.h"
#include "resources/account_report_template.h"
#include "resources/account_template.h"
#include "resources/loan_template.h"
#include "resources/messages.h"
#include "resources/payment_template.h"
#include "store/account_file.h"
#include "tasks/account_dialog.h"
#include "tasks/account_report_dialog.h"
#include "tasks/loan_dialog.h"
#include "tasks/payment_dialog.h"

namespace credora::test {
namespace {

using namespace resources;
using platform::ScriptContext;

struct ClientTask {
  const char* name;
  void (*run)(platform::Dialog& owner);
  int dialog;
  bool needsAccounts;
};

constexpr ClientTask kTasks[] = {
    {"accounts", RunAccountDialog, account::kDialog, false},
    {"loans", RunLoanDialog, loan::kDialog, true},
    {"payments", RunPaymentDialog, payment::kDialog, true},
    {"account report", RunAccountReportDialog, account_report::kDialog, true},
};

using ClientGateFlow = ClientFlow;

TEST_F(ClientGateFlow, WithoutAShiftOrClientsNoDialogOpens) {
  BranchRecord noShift = ShiftBranch();
  noShift.shiftInProgress = 0;
  for (const ClientTask& task : kTasks) {
    SCOPED_TRACE(task.name);
    struct Start {
      BranchRecord branch;
      std::vector<AccountRecord> clients;
      const char* refusal;  // nullptr: the dialog opens
    };
    const Start starts[] = {
        {noShift, {Client("12000041", kIdA, "MOKOENA")}, kStartShiftFirst},
        {noShift, {}, kStartShiftFirst},
        {ShiftBranch(), {}, task.needsAccounts ? kAddAccountFirst : nullptr},
    };
    for (const Start& start : starts) {
      std::filesystem::remove(path("ACCFLE.dat"));
      startWith(start.branch, ShiftStock(5000), start.clients);
      const std::vector<std::string> before = allFiles();
      const std::size_t shown = messages().size();
      if (start.refusal == nullptr) user.on(task.dialog, [](ScriptContext& c) { c.escape(); });
      runTask(task.run);
      if (start.refusal) {
        ASSERT_EQ(messages().size(), shown + 1);
        EXPECT_EQ(messages().back(), start.refusal);
        EXPECT_EQ(styles().back(), 0x30u);
        EXPECT_EQ(changedSince(before), "");  // the client file is not even created
      } else {
        EXPECT_EQ(messages().size(), shown);
      }
    }
  }
}

TEST_F(ClientGateFlow, AClientFileThatCannotBeOpenedClosesTheDialog) {
  for (const ClientTask& task : kTasks) {
    SCOPED_TRACE(task.name);
    startWith(ShiftBranch(), ShiftStock(5000), {Client("12000041", kIdA, "MOKOENA")});
    // Another holder has the file: no second open succeeds while it holds it.
    const int holder = ::open(path("ACCFLE.dat").c_str(), O_RDWR);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    const std::size_t shown = messages().size();
    runTask(task.run);  // no script: the dialog must close by itself
    ::close(holder);
    ASSERT_EQ(messages().size(), shown + 1);
    EXPECT_EQ(messages().back(), kFileFailureMessage);
    EXPECT_EQ(styles().back(), 0u);  // no icon
  }
}

TEST_F(ClientGateFlow, AClientFileThatCannotBeMappedClosesTheDialogSilently) {
  if (!std::filesystem::exists("/proc/self/comm")) GTEST_SKIP() << "no /proc here";
  for (const ClientTask& task : kTasks) {
    SCOPED_TRACE(task.name);
    std::filesystem::remove(path("ACCFLE.dat"));  // the link of the task before
    startWith(ShiftBranch(), ShiftStock(5000), {Client("12000041", kIdA, "MOKOENA")});
    // A kernel file opens like any other but can be neither lengthened nor mapped.
    std::filesystem::remove(path("ACCFLE.dat"));
    std::filesystem::create_symlink("/proc/self/comm", path("ACCFLE.dat"));
    runTask(task.run);  // no script: the dialog must close by itself
    EXPECT_TRUE(messages().empty());
  }
  std::filesystem::remove(path("ACCFLE.dat"));
}

TEST_F(ClientGateFlow, EveryWayOutReleasesTheClientFile) {
  struct Way {
    const char* name;
    void (*leave)(ScriptContext&);
  };
  const Way ways[] = {
      {"escape", [](ScriptContext& c) { c.escape(); }},
      {"close box", [](ScriptContext& c) { c.closeBox(); }},
      {"exit button", [](ScriptContext& c) { c.click(platform::kIdCancel); }},
  };
  startWith(ShiftBranch(), ShiftStock(5000), {Client("12000041", kIdA, "MOKOENA")});
  const std::string file = path("ACCFLE.dat");
  for (const ClientTask& task : kTasks) {
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(task.name) + ", " + way.name);
      user.on(task.dialog, [&way, &file](ScriptContext& c) {
        EXPECT_FALSE(ClientFileFree(file));  // held while the dialog is open
        way.leave(c);
        EXPECT_TRUE(c.dialog().ended());
      });
      runTask(task.run);
      EXPECT_TRUE(ClientFileFree(file));
    }
  }
  EXPECT_TRUE(messages().empty());
}

}  // namespace
}  // namespace credora::test
