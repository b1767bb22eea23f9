// Saves a PNG of each client dialog, filled with sample clients and loans, into the folder
// given, for a look before a dialog is called done. The dialogs are the real ones, driven by
// the scripted user in a temporary data directory.
//
//   credora_client_shots <output folder>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "client_flow.h"
#include "convert/amount.h"
#include "convert/clock.h"
#include "convert/text.h"
#include "platform/scripted_user.h"
#include "resources/account_report_template.h"
#include "resources/account_template.h"
#include "resources/find_template.h"
#include "resources/loan_template.h"
#include "resources/payment_template.h"
#include "store/account_file.h"
#include "store/branch_file.h"
#include "store/data_dir.h"
#include "store/stock_file.h"
#include "tasks/account_dialog.h"
#include "tasks/account_report_dialog.h"
#include "tasks/loan_dialog.h"
#include "tasks/payment_dialog.h"

namespace {

using namespace credora;
using namespace credora::testing;
using platform::ScriptContext;
namespace res = credora::resources;

// Set once in main before any Save runs.
QString g_folder;
// Counts PNGs actually written; main succeeds only when it reaches five, one per shot.
int g_saved = 0;

// The window is shown and pending events processed so it is laid out and painted before the grab;
// a failed save is neither counted nor printed, which makes main exit with 1.
void Save(QWidget* window, const char* name) {
  window->show();
  QApplication::processEvents();
  const QString path = QDir(g_folder).filePath(QString::fromLatin1(name) + ".png");
  if (window->grab().save(path)) {
    ++g_saved;
    std::printf("%s\n", qPrintable(path));
  }
}

// Replaces the whole file under the current data directory, so SetDataDirectory must already have
// been called.
void Write(const std::string& file, const std::string& bytes) {
  std::ofstream out(DataPath(file), std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Builds three clients, the third filled beyond Client's arguments, followed by the free slots a
// dialog leaves; ProbeAccounts runs last so it sees the file just written.
void SampleData() {
  AccountRecord clients[] = {
      Client("12000039", kIdB, "NAIDOO", "ANIL", "0115550100", true),
      Client("12000040", kIdC, "DLAMINI", "SIPHO"),
      Client("12000041", kIdA, "MOKOENA", "LERATO", "0119876543", true),
  };
  SetFieldText(clients[2].address2, "FLAT 2");
  SetFieldText(clients[2].cellNumber, "0821234567");
  SetFieldText(clients[2].kin2, "THABO");
  SetFieldText(clients[2].kin2Telephone, "0114445555");
  Write(kAccountFile, Bytes(clients) + std::string(kAccountGrowth, '\0'));
  // Three of the four loans belong to the third client, so the loan, payment and report dialogs
  // have history to show for the clients found below.
  const LoanRecord loans[] = {Loan("12000041", "9", 0, 0, 0, "28012006"),
                              Loan("12000039", "10", 650, 325, 2),
                              Loan("12000041", "10", 0, 0, 0, "28052006"),
                              Loan("12000041", "11", 867, 433.5L, 2, "28122006")};
  Write(kLoanFile, Bytes(loans));
  Branch() = ShiftBranch();
  WriteBranch();
  Stock() = ShiftStock(5000);
  WriteStock();
  ProbeAccounts();
}

// Runs a task from an owner dialog, as the main dialog does.
void RunTask(platform::ScriptedUser& user, void (*task)(platform::Dialog&)) {
  // An owner dialog whose script runs the task with itself as owner and then ends, so RunModal
  // returns once the task is over.
  static constexpr platform::ItemTemplate kItems[] = {
      {2, platform::ItemKind::Button, "EXIT", 4, 4, 40, 14}};
  static constexpr platform::DialogTemplate kOwner{
      999, "Owner", 0, 0, 100, 40, platform::kNoDialogFlags, kItems};
  user.on(kOwner.id, [task](ScriptContext& c) {
    task(c.dialog());
    c.dialog().end(0);
  });
  platform::DialogProc owner;
  platform::RunModal(kOwner, owner, static_cast<QWidget*>(nullptr));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  g_folder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(g_folder);
  QTemporaryDir data;
  SetDataDirectory(data.path().toStdString());
  // A fixed clock so dates shown in the shots do not depend on the day they are taken.
  SetClock(FixedClock({2006, 10, 6, 9, 30, 0}));
  SampleData();

  platform::ScriptedUser user;
  // Each find-dialog script is registered right after the dialog script whose Find click opens it,
  // in the same order the four tasks run below.
  user.on(res::account::kDialog, [](ScriptContext& c) {
    c.scroll(res::account::kBrowseBar, platform::ScrollRequest::ToRightEnd);
    Save(c.dialog().window(), "1800-account");
    c.click(res::account::kFindButton);
    c.escape();
  });
  user.on(res::find::kDialog, [](ScriptContext& c) {
    c.type(res::find::kAccountBox, "12000041");
    Save(c.dialog().window(), "1900-find");
    // Leaves without searching, so the account dialog's selection stays as it was.
    c.click(platform::kIdCancel);
  });
  user.on(res::loan::kDialog, [](ScriptContext& c) {
    c.click(res::loan::kFindButton);
    c.type(res::loan::kAmountBox, "1000");
    c.type(res::loan::kRateBox, "30");
    c.pickDate(res::loan::kCalendar, 2007, 1, 15);
    Save(c.dialog().window(), "2000-loan");
    c.escape();
  });
  user.on(res::find::kDialog, FindBy("12000040"));
  user.on(res::payment::kDialog, [](ScriptContext& c) {
    c.click(res::payment::kFindButton);
    c.type(res::payment::kPaymentBox, "433.50");
    Save(c.dialog().window(), "2100-payment");
    c.escape();
  });
  user.on(res::find::kDialog, FindBy("12000041"));
  user.on(res::account_report::kDialog, [](ScriptContext& c) {
    c.click(res::account_report::kFindButton);
    Save(c.dialog().window(), "2200-account-report");
    c.escape();
  });
  user.on(res::find::kDialog, FindBy("12000039"));

  // The tasks must run in this order, since the scripts above were registered in it.
  RunTask(user, RunAccountDialog);
  RunTask(user, RunLoanDialog);
  RunTask(user, RunPaymentDialog);
  RunTask(user, RunAccountReportDialog);
  for (const std::string& problem : user.problems()) std::fprintf(stderr, "%s\n", problem.c_str());
  // Cleared before the temporary directory is removed as data goes out of scope at return.
  SetDataDirectory("");
  // Bad usage exits with 2; otherwise 0 needs all five shots saved and no problems reported by the
  // scripted user.
  return g_saved == 5 && user.problems().empty() ? 0 : 1;
}
