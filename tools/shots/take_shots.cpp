// Saves a PNG of every dialog, filled with sample clients and loans, into the folder given
// (scripts/shots.sh): the main dialog, the administrator's dialogs, the shift start, the five
// client dialogs, the About box, and the print preview showing the invoice of a loan of 1000 at
// 30 % to 15 January 2007. The dialogs are the real ones, opened from the main dialog's buttons
// and driven by the scripted user in a temporary data directory.
//
//   credora_shots <output folder>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "app/about_box.h"
#include "app/documents.h"
#include "app/main_dialog.h"
#include "convert/clock.h"
#include "convert/text.h"
#include "platform/message_box.h"
#include "platform/printing.h"
#include "platform/scripted_user.h"
#include "preview/print_preview.h"
#include "resources/account_report_template.h"
#include "resources/account_template.h"
#include "resources/branch_setup_template.h"
#include "resources/find_template.h"
#include "resources/loan_template.h"
#include "resources/main_dialog_template.h"
#include "resources/payment_template.h"
#include "resources/shift_template.h"
#include "resources/stock_control_template.h"
#include "store/account_file.h"
#include "store/data_dir.h"
#include "tests/support/file_bytes.h"
#include "tests/support/record_bytes.h"
#include "tests/support/sample_records.h"
#include "tests/support/task_scripts.h"

namespace {

using namespace credora;
using namespace credora::test;
using platform::ScriptContext;
namespace res = credora::resources;

// What is saved, in the order the dialogs open.
constexpr const char* kShots[] = {
    "1000-main",
    "1500-branch-setup",
    "1600-stock-control",
    "1700-shift-start",
    "1800-account",
    "1900-find",
    "2000-loan",
    "preview-invoice",
    "2100-payment",
    "2200-account-report",
    "about",
};

QString shotFolder;
int shotsSaved = 0;

void Save(QWidget* window, const char* name) {
  window->show();
  QApplication::processEvents();
  const QString path = QDir(shotFolder).filePath(QString::fromLatin1(name) + ".png");
  if (window->grab().save(path)) {
    ++shotsSaved;
    std::printf("%s\n", qPrintable(path));
  }
}

// A branch set up but without a shift, its float, three clients and four loans.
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
  WriteFileBytes(DataPath(kAccountFile), Bytes(clients) + std::string(kAccountGrowth, '\0'));
  const LoanRecord loans[] = {Loan("12000041", "9", 0, 0, 0, "28012006"),
                              Loan("12000039", "10", 650, 325, 2),
                              Loan("12000041", "10", 0, 0, 0, "28052006"),
                              Loan("12000041", "11", 867, 433.5L, 2, "28122006")};
  WriteFileBytes(DataPath(kLoanFile), Bytes(loans));
  WriteFileBytes(DataPath(kBranchFile), Bytes(SampleBranch()));
  WriteFileBytes(DataPath(kStockFile), Bytes(ShiftStock(5000)));
}

void Script(platform::ScriptedUser& user) {
  user.on(res::kMainDialog, [](ScriptContext& c) {
    Save(c.dialog().window(), "1000-main");
    c.type(res::kPasswordBox, "8462");
    for (int button :
         {res::kBranchSetUpButton, res::kStockButton, res::kShiftButton, res::kAccountsButton,
          res::kLoanButton, res::kPaymentButton, res::kAccountReportButton, res::kAboutButton}) {
      c.click(button);
    }
    c.closeBox();
  });
  user.on(res::kBranchSetUpDialog, [](ScriptContext& c) {
    Save(c.dialog().window(), "1500-branch-setup");
    c.escape();
  });
  user.on(res::kStockControlDialog, [](ScriptContext& c) {
    c.type(res::kUnitsBox, "250.50");
    c.type(res::kReasonBox, "float top-up");
    Save(c.dialog().window(), "1600-stock-control");
    c.escape();
  });
  // The shift is started, so that the client dialogs open.
  user.on(res::kShiftDialog, [](ScriptContext& c) {
    c.tick(res::kConsentBox);
    c.type(res::kRepNameBox, "a smith");
    Save(c.dialog().window(), "1700-shift-start");
    c.click(res::kStartShiftButton);
  });
  user.on(res::account::kDialog, [](ScriptContext& c) {
    c.scroll(res::account::kBrowseBar, platform::ScrollRequest::ToRightEnd);
    Save(c.dialog().window(), "1800-account");
    c.click(res::account::kFindButton);
    c.escape();
  });
  user.on(res::find::kDialog, [](ScriptContext& c) {
    c.type(res::find::kAccountBox, "12000041");
    Save(c.dialog().window(), "1900-find");
    c.click(platform::kIdCancel);
  });
  // The loan is issued: its invoice is shown in the preview, printing confirmed at once.
  user.on(res::loan::kDialog, [](ScriptContext& c) {
    c.click(res::loan::kFindButton);
    c.type(res::loan::kAmountBox, "1000");
    c.type(res::loan::kRateBox, "30");
    c.pickDate(res::loan::kCalendar, 2007, 1, 15);
    Save(c.dialog().window(), "2000-loan");
    c.click(res::loan::kInvoiceButton);
  });
  user.on(res::find::kDialog, FindBy("12000040"));
  user.answer(platform::kAnswerOk);
  user.onWindow(preview::kPreviewWindowKey, [](QDialog& preview) {
    Save(&preview, "preview-invoice");
    preview.close();
  });
  user.answer(platform::kAnswerYes);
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
  user.onWindow(app::kAboutScriptKey, [](QDialog& about) {
    Save(&about, "about");
    about.accept();
  });
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  shotFolder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(shotFolder);
  QTemporaryDir data;
  SetDataDirectory(data.path().toStdString());
  SetClock(FixedClock({2006, 10, 6, 9, 30, 0}));
  // The preview needs a printer; the PDF printer is always there.
  platform::SetDefaultPrinterSource([] {
    return platform::PrinterId{platform::PrinterId::Kind::Pdf, {}};
  });
  app::InstallDocuments();
  SampleData();

  platform::ScriptedUser user;
  Script(user);
  app::RunMainDialog();
  for (const std::string& problem : user.problems()) std::fprintf(stderr, "%s\n", problem.c_str());
  SetDataDirectory("");
  const bool whole = shotsSaved == static_cast<int>(std::size(kShots)) && user.problems().empty() &&
                     user.pendingScripts() == 0 && user.pendingAnswers() == 0;
  return whole ? 0 : 1;
}
