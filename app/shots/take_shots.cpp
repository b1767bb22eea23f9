// Saves a PNG of the main dialog and of each task dialog, filled with sample data, into the
// folder given (scripts/shots.sh). The dialogs are the real ones, driven by the scripted user.
//
//   credora_shots <output folder>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "app/about_box.h"
#include "app/main_dialog.h"
#include "convert/amount.h"
#include "convert/clock.h"
#include "convert/text.h"
#include "platform/scripted_user.h"
#include "resources/branch_setup_template.h"
#include "resources/main_dialog_template.h"
#include "resources/shift_template.h"
#include "resources/stock_control_template.h"
#include "store/branch_file.h"
#include "store/data_dir.h"
#include "store/stock_file.h"

namespace {

using namespace credora;
using platform::ScriptContext;

QString g_folder;
int g_saved = 0;

void Save(QWidget* window, const char* name) {
  window->show();
  QApplication::processEvents();
  const QString path = QDir(g_folder).filePath(QString::fromLatin1(name) + ".png");
  if (window->grab().save(path)) {
    ++g_saved;
    std::printf("%s\n", qPrintable(path));
  }
}

void SampleData() {
  BranchRecord& branch = Branch();
  SetFieldText(branch.companyName, "CREDORA CASH LOANS");
  SetFieldText(branch.address1, "12 MAIN ROAD");
  SetFieldText(branch.address2, "SUITE 4");
  SetFieldText(branch.address3, "RIVERSIDE");
  SetFieldText(branch.telephone, "0215550100");
  SetFieldText(branch.facsimile, "0215550101");
  SetFieldText(branch.companyNumber, "2006/123456/07");
  SetFieldText(branch.vatNumber, "4123456789");
  SetFieldText(branch.shiftConsultant, "M JONES");
  SetFieldText(branch.accountCounter, "41");
  SetFieldText(branch.invoiceCounter, "17");
  SetFieldText(branch.receiptCounter, "96");
  SetFieldText(branch.branchNumber, "12");
  StoreAmount(branch.fixedLoanRate, 25);
  WriteBranch();
  StoreAmount(Stock().unitsOnHand, 5000);
  StoreAmount(Stock().openingStock, 5000);
  WriteStock();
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
  SampleData();

  platform::ScriptedUser user;
  user.on(resources::kMainDialog, [](ScriptContext& c) {
    Save(c.dialog().window(), "1000-main");
    c.type(resources::kPasswordBox, "8462");
    c.click(resources::kBranchSetUpButton);
    c.click(resources::kStockButton);
    c.click(resources::kShiftButton);
    c.click(resources::kAboutButton);
    c.closeBox();
  });
  user.on(resources::kBranchSetUpDialog, [](ScriptContext& c) {
    Save(c.dialog().window(), "1500-branch-setup");
    c.escape();
  });
  user.on(resources::kStockControlDialog, [](ScriptContext& c) {
    c.type(resources::kUnitsBox, "250.50");
    c.type(resources::kReasonBox, "float top-up");
    Save(c.dialog().window(), "1600-stock-control");
    c.escape();
  });
  user.on(resources::kShiftDialog, [](ScriptContext& c) {
    c.tick(resources::kConsentBox);
    c.type(resources::kRepNameBox, "a smith");
    Save(c.dialog().window(), "1700-shift-start");
    c.escape();
  });
  user.onWindow(app::kAboutScriptKey, [](QDialog& about) {
    Save(&about, "about");
    about.accept();
  });
  app::RunMainDialog();
  for (const std::string& problem : user.problems()) std::fprintf(stderr, "%s\n", problem.c_str());
  return g_saved == 5 && user.problems().empty() ? 0 : 1;
}
