// The main dialog driven through the real dialogs: start-up reading, the picture, the admin
// gate, the buttons that need no password, About, and the two ways out.
#include <QDialog>
#include <QLabel>
#include <filesystem>

#include "admin_flow.h"
#include "app/about_box.h"
#include "app/app_texts.h"
#include "app/main_dialog.h"
#include "convert/text.h"
#include "platform/pictures.h"
#include "resources/branch_setup_template.h"
#include "resources/main_dialog_template.h"
#include "resources/messages.h"
#include "resources/pictures.h"
#include "resources/shift_template.h"
#include "resources/stock_control_template.h"
#include "store/account_file.h"
#include "store/branch_file.h"
#include "store/stock_file.h"

namespace credora::test {
namespace {

using namespace resources;
using platform::ScriptContext;

// Written out here rather than taken from the texts header, so a change to the wording the user
// sees fails these flows. The message texts test checks the constant itself.
constexpr const char* kAuthFailed =
    "Could not Authenticate - Please Retry\r\nEnter valid Password in Box supplied ";

using MainDialogFlow = AdminFlow;

TEST_F(MainDialogFlow, AFreshInstallOpensNormallyWithItsPicture) {
  user.on(kMainDialog, [](ScriptContext& c) {
    QDialog* window = c.dialog().window();
    EXPECT_EQ(window->windowTitle(), "Credora v1.0");
    // The fixture's folder is still empty, so the start-up reading finds no branch, no stock and
    // no account file.
    EXPECT_FALSE(BranchLoaded());
    EXPECT_FALSE(StockLoaded());
    EXPECT_FALSE(AccountsExist());
    // The picture is combined with the background by AND: white shows the background, every
    // other pixel darkens it.
    const QImage picture =
        platform::LoadPicture(kMainPicture).convertToFormat(QImage::Format_RGB32);
    // The loops below read the picture up to 140 by 90, so a size change must stop the test here
    // before they read outside it.
    ASSERT_EQ(picture.size(), QSize(140, 90));
    const QImage shot = window->grab().toImage();
    // A pixel three in from the bottom-right corner is taken as the plain background, away from
    // the picture.
    const QColor background = shot.pixelColor(window->width() - 3, window->height() - 3);
    int darkened = 0;
    // Every third pixel in each direction is sampled: x from 0 to 138 and y from 0 to 87 give 47
    // by 30, or 1410 samples.
    for (int y = 0; y < 90; y += 3) {
      for (int x = 0; x < 140; x += 3) {
        const QColor p = picture.pixelColor(x, y);
        // A white pixel (255,255,255) ANDed with a background of (240,240,240) gives the
        // background back, while a black pixel gives (0,0,0).
        const QColor expected(p.red() & background.red(), p.green() & background.green(),
                              p.blue() & background.blue());
        ASSERT_EQ(shot.pixelColor(kMainPictureX + x, kMainPictureY + y), expected) << x << "," << y;
        if (expected != background) ++darkened;
      }
    }
    // More than 100 of the 1410 samples must differ from the background, so a picture that is all
    // white or not drawn at all fails.
    EXPECT_GT(darkened, 100);
    c.closeBox();
  });
  // Returns only after the reaction has closed the window, and closing by the close box yields 0.
  EXPECT_EQ(app::RunMainDialog(), 0);
  EXPECT_TRUE(messages().empty());
  EXPECT_TRUE(std::filesystem::is_empty(directory));  // opening writes nothing
}

TEST_F(MainDialogFlow, TheMainPictureIsOurOwnEightBitArtwork) {
  const QImage picture = platform::LoadPicture(kMainPicture);
  EXPECT_EQ(picture.size(), QSize(140, 90));
  // An 8-bit image draws its pixels from a colour table, and white must be in that table for parts
  // of the background to show through the AND.
  EXPECT_EQ(picture.depth(), 8);
  EXPECT_TRUE(picture.colorTable().contains(qRgb(255, 255, 255)));
  // A picture id with no artwork loads as a null image rather than failing.
  EXPECT_TRUE(platform::LoadPicture(12345).isNull());
}

TEST_F(MainDialogFlow, OpeningReadsTheRecordsAndProbesTheAccountFile) {
  storeBranch(SampleBranch());
  storeStock(StockOf(5000, 4000, 1, 2, 3));
  // A single used record, written as the raw bytes of the struct, is enough for the probe to
  // report that accounts exist.
  AccountRecord first{};
  SetFieldText(first.accountNumber, "12000041");
  MarkUsed(first);
  writeBytes("ACCFLE.dat", std::string(reinterpret_cast<const char*>(&first), sizeof first));
  user.on(kMainDialog, [](ScriptContext& c) {
    EXPECT_TRUE(BranchLoaded());
    EXPECT_TRUE(StockLoaded());
    EXPECT_TRUE(AccountsExist());
    EXPECT_EQ(FieldText(Branch().companyName), "CREDORA CASH LOANS");
    EXPECT_EQ(Stock().invoicesThisShift, 3);
    // While the main dialog's reaction runs, the platform reports the main dialog as the current
    // one.
    EXPECT_EQ(platform::CurrentDialog(), &c.dialog());
    c.closeBox();
  });
  app::RunMainDialog();
}

struct GateCase {
  const char* typed;
  bool allowed;
};

TEST_F(MainDialogFlow, TheAdminGateWantsTheExactPassword) {
  // Only the exact password passes. An empty box, a leading, trailing or inner blank, a tab, one
  // digit short or one too many, or a changed last digit are each refused.
  const GateCase cases[] = {
      {"", false},      {"8462", true},  {"8462 ", false},  {" 8462", false}, {"846", false},
      {"84621", false}, {"8463", false}, {"8462\t", false}, {"84 62", false},
  };
  const int gated[] = {kBranchSetUpButton, kStockButton};
  const int dialogs[] = {kBranchSetUpDialog, kStockControlDialog};
  // Each typed text is tried on both gated buttons in a fresh run of the main dialog, so nine
  // texts give eighteen runs.
  for (const GateCase& gate : cases) {
    for (std::size_t i = 0; i < std::size(gated); ++i) {
      SCOPED_TRACE(std::string("\"") + gate.typed + "\" button " + std::to_string(gated[i]));
      // Messages and opened dialogs build up across the loop, so counts taken before each run let
      // the checks look only at what that run added.
      const std::size_t shownBefore = messages().size();
      const std::size_t openedBefore = user.openedDialogs().size();
      // A reaction for the gated dialog is added only when that dialog should open. It escapes at
      // once, so control returns to the main dialog.
      if (gate.allowed) user.on(dialogs[i], [](ScriptContext& c) { c.escape(); });
      user.on(kMainDialog, [&](ScriptContext& c) {
        c.type(kPasswordBox, gate.typed);
        c.click(gated[i]);
        EXPECT_EQ(c.dialog().text(kPasswordBox), gate.typed);  // never cleared by the gate
        c.closeBox();
      });
      app::RunMainDialog();
      // The slice from openedBefore holds this run's dialogs. An accepted text opens the main
      // dialog and then the gated one; a refused text opens only the main dialog.
      const std::vector<int> opened(user.openedDialogs().begin() + openedBefore,
                                    user.openedDialogs().end());
      if (gate.allowed) {
        EXPECT_EQ(opened, (std::vector<int>{kMainDialog, dialogs[i]}));
        EXPECT_EQ(messages().size(), shownBefore);
      } else {
        EXPECT_EQ(opened, std::vector<int>{kMainDialog});
        ASSERT_EQ(messages().size(), shownBefore + 1);
        EXPECT_EQ(messages().back(), kAuthFailed);
        EXPECT_EQ(user.messages().back().style, platform::kMbIconError);
        EXPECT_EQ(user.messages().back().caption, "Event notification");
      }
    }
  }
}

// The gate reads the box on every click. Three clicks pass with the password in place, and after
// Clear the last click is refused with exactly one failure message.
TEST_F(MainDialogFlow, ThePasswordStaysAcceptedUntilClear) {
  user.on(kBranchSetUpDialog, [](ScriptContext& c) { c.escape(); });
  user.on(kStockControlDialog, [](ScriptContext& c) { c.escape(); });
  user.on(kBranchSetUpDialog, [](ScriptContext& c) { c.escape(); });
  user.on(kMainDialog, [](ScriptContext& c) {
    c.type(kPasswordBox, "8462");
    c.click(kBranchSetUpButton);
    c.click(kStockButton);
    c.click(kBranchSetUpButton);
    EXPECT_EQ(c.dialog().text(kPasswordBox), "8462");
    c.click(kClearButton);
    EXPECT_EQ(c.dialog().text(kPasswordBox), "");
    c.click(kStockButton);
    c.closeBox();
  });
  app::RunMainDialog();
  EXPECT_EQ(user.openedDialogs(), (std::vector<int>{kMainDialog, kBranchSetUpDialog,
                                                    kStockControlDialog, kBranchSetUpDialog}));
  EXPECT_EQ(messages(), std::vector<std::string>{kAuthFailed});
}

TEST_F(MainDialogFlow, TheLeftColumnAndAboutNeedNoPassword) {
  // The About box is reached through its script key rather than a template id, and its labels are
  // found by object name.
  user.onWindow(app::kAboutScriptKey, [](QDialog& about) {
    const auto* product = about.findChild<QLabel*>("product");
    const auto* credits = about.findChild<QLabel*>("credits");
    ASSERT_TRUE(product && credits);
    EXPECT_TRUE(product->text().endsWith(" for Credora ver 1.0"));
    EXPECT_EQ(credits->text().count('\n'), 1);  // two lines of credits
    about.accept();
  });
  user.on(kMainDialog, [](ScriptContext& c) {
    EXPECT_EQ(c.dialog().text(kPasswordBox), "");
    for (int button : {kShiftButton, kAccountsButton, kLoanButton, kPaymentButton,
                       kAccountReportButton, kAboutButton}) {
      c.click(button);
    }
    c.closeBox();
  });
  app::RunMainDialog();
  // Every left-column task opened without the password: the shift dialog asked for the branch
  // first on this fresh install, and each client dialog asked for a shift.
  EXPECT_EQ(messages(),
            (std::vector<std::string>{kSetupBranchFirst, kStartShiftFirst, kStartShiftFirst,
                                      kStartShiftFirst, kStartShiftFirst}));
  // The ids 1800, 2000, 2100 and 2200 are the account, loan, payment and account report templates.
  // The About box adds no entry to this list.
  EXPECT_EQ(user.openedDialogs(),
            (std::vector<int>{kMainDialog, kShiftDialog, 1800, 2000, 2100, 2200}));
}

TEST_F(MainDialogFlow, EscapeAndExitAskTheQuitQuestionTheCloseBoxDoesNot) {
  // answers are queued replies to the quit question, and questions is how many times that question
  // must appear.
  struct Case {
    const char* name;
    std::function<void(ScriptContext&)> leave;
    std::vector<int> answers;
    std::size_t questions;
  };
  const Case cases[] = {
      {"escape, no then yes",
       [](ScriptContext& c) { c.escape(); },
       {platform::kAnswerNo, platform::kAnswerYes},
       2},
      {"exit button, yes",
       [](ScriptContext& c) { c.click(platform::kIdCancel); },
       {platform::kAnswerYes},
       1},
      {"close box", [](ScriptContext& c) { c.closeBox(); }, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The answers are queued before the run and taken in order, one by each quit question as it is
    // shown.
    for (int answer : c.answers) user.answer(answer);
    const std::size_t before = messages().size();
    user.on(kMainDialog, [&](ScriptContext& s) {
      // The leave action runs once per queued answer, and at least once for the close box. Each No
      // keeps the dialog open, so only the last action may end it.
      for (std::size_t i = 0; i < std::max<std::size_t>(c.answers.size(), 1); ++i) {
        EXPECT_FALSE(s.dialog().ended());
        c.leave(s);
      }
      EXPECT_TRUE(s.dialog().ended());
    });
    EXPECT_EQ(app::RunMainDialog(), 0);
    ASSERT_EQ(messages().size(), before + c.questions);
    // Each question added by this run must carry the same wording and the same box style.
    for (std::size_t i = before; i < messages().size(); ++i) {
      EXPECT_EQ(messages()[i], "Are you sure ?\r\nQuit Application");
      EXPECT_EQ(user.messages()[i].style, 0x34u);
    }
  }
}

TEST_F(MainDialogFlow, TheTasksRunOwnedByTheMainDialog) {
  // With a branch stored, the shift dialog opens without the set-up-branch message first.
  storeBranch(SampleBranch());
  user.on(kShiftDialog, [](ScriptContext& c) {
    // A task opened from a main-dialog button is parented to the main window, whose object name is
    // its template id.
    EXPECT_EQ(c.dialog().window()->parentWidget()->objectName(), "1000");
    EXPECT_EQ(platform::CurrentDialog(), &c.dialog());
    c.escape();
  });
  user.on(kMainDialog, [](ScriptContext& c) {
    c.click(kShiftButton);
    c.closeBox();
  });
  app::RunMainDialog();
}

}  // namespace
}  // namespace credora::test
