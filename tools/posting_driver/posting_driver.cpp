// Runs one posting through the application's real dialogs, offscreen, in a given data folder:
// the main dialog opens the task dialog from its button, and a scripted user types, ticks,
// finds, confirms and presses as a consultant would. It is the program the strace sweep stops
// from outside at each of its write-class system calls (scripts/strace_sweep.py).
//
//   credora_posting_driver flows               # the names of the flows, one a line
//   credora_posting_driver prepare DIR FLOW    # the files FLOW starts from, written into DIR
//   credora_posting_driver run DIR FLOW        # runs FLOW on the files in DIR
//
// While it runs, it writes to standard output, unbuffered, "told: <text>" as each message box
// is shown, and "acknowledged" at the very moment the user sees the posting succeed: the
// invoice or receipt handed to the printer, "Update Logged Successfully" after the posting's
// button, a shift dialog that closed without a word, or the shift end's word that the shift
// has ended although its backup could not be written. The clock stands at 6 October 2006,
// 09:30, so every run writes the same bytes.
#include <unistd.h>
#include <QApplication>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "app/main_dialog.h"
#include "convert/clock.h"
#include "platform/message_box.h"
#include "platform/scripted_user.h"
#include "resources/account_template.h"
#include "resources/branch_setup_template.h"
#include "resources/find_template.h"
#include "resources/loan_template.h"
#include "resources/main_dialog_template.h"
#include "resources/messages.h"
#include "resources/payment_template.h"
#include "resources/shift_template.h"
#include "resources/stock_control_template.h"
#include "store/data_dir.h"
#include "tasks/client_documents.h"
#include "tests/support/folder_state.h"
#include "tests/support/posting_scenarios.h"
#include "tests/support/record_bytes.h"
#include "tests/support/sample_records.h"
#include "tests/support/task_scripts.h"

namespace {

using namespace credora;
using namespace credora::test;
using platform::ScriptContext;
using platform::ScriptedUser;
namespace res = credora::resources;

constexpr const char* kAdminPassword = "8462";
constexpr std::string_view kShiftEnded = "The shift has ended";

void Say(std::string_view line) {
  std::string text;
  for (const char c : line) {
    if (c == '\r' || c == '\n') {
      text += c == '\r' ? "\\r" : "\\n";  // one message, one line
    } else {
      text += c;
    }
  }
  text += '\n';
  // One write, unbuffered: the line is out before the next system call of the posting.
  [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
}

// Whether the posting's button has been pressed, so that a success message belongs to it (the
// find dialog shows the same text when it finds a client).
bool armed = false;
bool acknowledged = false;

void Acknowledge() {
  if (!armed || acknowledged) return;
  acknowledged = true;
  Say("acknowledged");
}

struct Flow {
  const char* name;
  bool withoutShift;  // starts with no shift in progress
  int button;         // of the main dialog
  bool admin;
  void (*script)(ScriptedUser& user);
};

// After the posting's button: a dialog left open by a refusal or a failure is left by Escape.
void Leave(ScriptContext& c) {
  if (!c.dialog().ended()) c.escape();
}

void BranchApply(ScriptedUser& user) {
  user.on(res::kBranchSetUpDialog, [](ScriptContext& c) {
    c.type(res::kCompanyNameBox, "CREDORA LOANS NORTH");
    armed = true;
    c.click(res::kApplyButton);
    Leave(c);
  });
}

void StockBooking(ScriptedUser& user) {
  user.answer(platform::kAnswerOk);
  user.on(res::kStockControlDialog, [](ScriptContext& c) {
    c.type(res::kUnitsBox, "250");
    c.type(res::kReasonBox, "BANK");
    armed = true;
    c.click(res::kBookOutButton);
    Leave(c);
  });
}

void ShiftStart(ScriptedUser& user) {
  user.on(res::kShiftDialog, [&user](ScriptContext& c) {
    c.tick(res::kConsentBox);
    c.type(res::kRepNameBox, "A SMITH");
    const std::size_t told = user.messages().size();
    armed = true;
    c.click(res::kStartShiftButton);
    if (c.dialog().ended() && user.messages().size() == told) Acknowledge();
    Leave(c);
  });
}

// The shift dialog ends the shift from its opening, asking first; the main dialog's script
// sees it close.
void ShiftEnd(ScriptedUser& user) {
  user.answer(platform::kAnswerOk);
}

void NewClient(ScriptedUser& user) {
  user.answer(platform::kAnswerOk);  // add a new client
  user.answer(platform::kAnswerOk);  // submit
  user.on(res::account::kDialog, [](ScriptContext& c) {
    namespace a = res::account;
    c.click(a::kNewAccountButton);
    const std::pair<int, const char*> typed[] = {
        {a::kSurnameBox, "NGCOBO"},
        {a::kNameBox, "THABO"},
        {a::kAddress1Box, "1 LONG ST"},
        {a::kSuburbBox, "CENTRAL"},
        {a::kCityBox, "DURBAN"},
        {a::kIdBox, kIdC},
        {a::kTelephoneBox, "0315550100"},
        {a::kBankBox, "FIRST BANK"},
        {a::kCardBox, "12345"},
        {a::kKin1Box, "ZANELE"},
        {a::kKin1TelephoneBox, "0315550101"},
    };
    for (const auto& [box, text] : typed) c.type(box, text);
    armed = true;
    c.click(a::kSubmitButton);
    Leave(c);
  });
}

void ResubmittedClient(ScriptedUser& user) {
  user.answer(platform::kAnswerOk);
  user.on(res::account::kDialog, [](ScriptContext& c) {
    c.type(res::account::kAddress2Box, "FLAT 2");
    armed = true;
    c.click(res::account::kSubmitButton);
    Leave(c);
  });
}

void Loan(ScriptedUser& user) {
  user.answer(platform::kAnswerOk);  // the invoice question
  user.on(res::loan::kDialog, [](ScriptContext& c) {
    c.click(res::loan::kFindButton);
    c.type(res::loan::kAmountBox, "1000");
    c.type(res::loan::kRateBox, "30");
    c.pickDate(res::loan::kCalendar, 2007, 1, 15);
    armed = true;
    c.click(res::loan::kInvoiceButton);
    Leave(c);
  });
  user.on(res::find::kDialog, FindBy("12000041"));
}

void Payment(ScriptedUser& user, const char* amount) {
  user.on(res::payment::kDialog, [amount](ScriptContext& c) {
    c.click(res::payment::kFindButton);
    c.type(res::payment::kPaymentBox, amount);
    armed = true;
    c.click(res::payment::kReceiptButton);
    Leave(c);
  });
  user.on(res::find::kDialog, FindBy("12000042"));
}

const Flow kFlows[] = {
    {"branch apply", false, res::kBranchSetUpButton, true, BranchApply},
    {"stock booking", false, res::kStockButton, true, StockBooking},
    {"shift start", true, res::kShiftButton, false, ShiftStart},
    {"shift end", false, res::kShiftButton, false, ShiftEnd},
    {"new client", false, res::kAccountsButton, false, NewClient},
    {"re-submitted client", false, res::kAccountsButton, false, ResubmittedClient},
    {"loan", false, res::kLoanButton, false, Loan},
    {"part payment", false, res::kPaymentButton, false,
     [](ScriptedUser& user) { Payment(user, "433"); }},
    {"settling payment", false, res::kPaymentButton, false,
     [](ScriptedUser& user) { Payment(user, "1300"); }},
};

const Flow* FindFlow(std::string_view name) {
  for (const Flow& flow : kFlows) {
    if (name == flow.name) return &flow;
  }
  return nullptr;
}

// The scenarios' start files; without a shift, as the last shift end left them.
FolderState StartFolder(const Flow& flow) {
  FolderState folder = PostingStartFolder();
  if (flow.withoutShift) {
    BranchRecord branch = RecordFrom<BranchRecord>(*folder[kBranchFile]);
    branch.shiftInProgress = 0;
    folder[kBranchFile] = Bytes(branch);
    folder[kStockFile] = Bytes(ShiftStock(5000));
  }
  return folder;
}

int Run(const Flow& flow) {
  ScriptedUser user;
  user.onMessage([](const platform::RecordedMessage& message) {
    Say("told: " + message.text);
    // A shift end whose backup could not be written says so, and that the shift has ended.
    if (message.text == res::kUpdateLogged || message.text.starts_with(kShiftEnded)) {
      Acknowledge();
    }
  });
  // The invoice and the receipt are handed over only for a posted loan or payment.
  SetClientDocumentHost(
      [](platform::Dialog&, ClientDocument, const DocumentBuilder&) { Acknowledge(); });
  flow.script(user);
  user.on(res::kMainDialog, [&flow, &user](ScriptContext& c) {
    if (flow.admin) c.type(res::kPasswordBox, kAdminPassword);
    const bool endsShift = std::strcmp(flow.name, "shift end") == 0;
    const std::size_t told = user.messages().size();
    if (endsShift) armed = true;
    c.click(flow.button);
    // The shift end: only its question was shown.
    if (endsShift && user.messages().size() == told + 1) Acknowledge();
    c.closeBox();
  });
  app::RunMainDialog();
  for (const std::string& problem : user.problems()) Say("problem: " + problem);
  return 0;
}

int Usage() {
  std::fprintf(stderr, "usage: credora_posting_driver flows | prepare DIR FLOW | run DIR FLOW\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "flows") == 0) {
    for (const Flow& flow : kFlows) std::printf("%s\n", flow.name);
    return 0;
  }
  if (argc != 4) return Usage();
  const std::string command = argv[1];
  const Flow* flow = FindFlow(argv[3]);
  if (!flow || (command != "prepare" && command != "run")) return Usage();
  SetDataDirectory(argv[2]);
  if (command == "prepare") {
    FolderState files = EmptyFolderState();
    for (const auto& [name, bytes] : StartFolder(*flow)) files[name] = bytes;
    WriteFolderState(argv[2], files);
    return 0;
  }
  QApplication application(argc, argv);
  SetClock(FixedClock({2006, 10, 6, 9, 30, 0}));
  return Run(*flow);
}
