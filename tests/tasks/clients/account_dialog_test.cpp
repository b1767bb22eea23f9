// The account dialog driven through its real dialog: new clients, re-submitted clients, the
// checks and the duplicate-ID refusal, browsing and finding, and what reaches the files.
#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <optional>

#include "client_flow.h"
#include "convert/amount.h"
#include "convert/text.h"
#include "resources/account_template.h"
#include "resources/client_messages.h"
#include "resources/find_template.h"
#include "resources/messages.h"
#include "store/account_file.h"
#include "tasks/account_dialog.h"

namespace credora::test {
namespace {

using namespace resources;
using namespace resources::account;
using platform::ScriptContext;
using platform::ScrollRequest;

// What a consultant types for a new client; every required box holds enough.
struct ClientInput {
  std::string surname = "mokoena";
  std::string name = "lerato";
  std::string address1 = "14 river road";
  std::string address2 = "";
  std::string address3 = "";
  std::string suburb = "orlando";
  std::string city = "soweto";
  std::string id = kIdA;
  std::string telephone = "0119876543";
  std::string cell = "0821234567";
  std::string bank = "first bank";
  std::string card = "12345";
  std::string kin1 = "palesa";
  std::string kin1Telephone = "0114445555";
  std::string kin2 = "";
  std::string kin2Telephone = "";
};

void TypeClient(ScriptContext& c, const ClientInput& in) {
  c.type(kSurnameBox, in.surname);
  c.type(kNameBox, in.name);
  c.type(kAddress1Box, in.address1);
  c.type(kAddress2Box, in.address2);
  c.type(kAddress3Box, in.address3);
  c.type(kSuburbBox, in.suburb);
  c.type(kCityBox, in.city);
  c.type(kIdBox, in.id);
  c.type(kTelephoneBox, in.telephone);
  c.type(kCellBox, in.cell);
  c.type(kBankBox, in.bank);
  c.type(kCardBox, in.card);
  c.type(kKin1Box, in.kin1);
  c.type(kKin1TelephoneBox, in.kin1Telephone);
  c.type(kKin2Box, in.kin2);
  c.type(kKin2TelephoneBox, in.kin2Telephone);
}

// A new client begun with NEW ACCOUNT and submitted; both questions answered OK.
void AddNewClient(platform::ScriptedUser& user, ClientInput input) {
  user.answer(platform::kAnswerOk);
  user.answer(platform::kAnswerOk);
  user.on(kDialog, [input](ScriptContext& c) {
    c.click(kNewAccountButton);
    TypeClient(c, input);
    c.click(kSubmitButton);
    if (!c.dialog().ended()) c.escape();
  });
}

using AccountDialogFlow = ClientFlow;

TEST_F(AccountDialogFlow, EmptyFileThenNewAccount) {
  startWith(ShiftBranch(), ShiftStock(5000), {});
  user.answer(platform::kAnswerOk);  // ADD/SUBMIT before NEW ACCOUNT
  user.answer(platform::kAnswerOk);  // NEW ACCOUNT
  user.answer(platform::kAnswerOk);  // ADD/SUBMIT
  user.on(kDialog, [](ScriptContext& c) {
    EXPECT_EQ(c.shown(kNumberValue), "");
    for (int box : {kSurnameBox, kIdBox, kKin2TelephoneBox}) EXPECT_EQ(c.shown(box), "");
    c.click(kSubmitButton);  // the empty account number fails first
    EXPECT_FALSE(c.dialog().ended());
    c.click(kNewAccountButton);
    EXPECT_EQ(c.shown(kNumberValue), "12000041");
    TypeClient(c, ClientInput{});
    EXPECT_EQ(c.shown(kSurnameBox), "MOKOENA");  // typed letters become capitals
    c.click(kSubmitButton);
    EXPECT_TRUE(c.dialog().ended());
  });
  runTask(RunAccountDialog);

  EXPECT_EQ(messages(),
            (std::vector<std::string>{kSubmitClientQuestion, kIncompleteFields, kAddClientQuestion,
                                      kSubmitClientQuestion, kUpdateLogged}));
  EXPECT_EQ(styles(), (std::vector<unsigned>{0x31, 0x10, 0x31, 0x31, 0x40}));

  // A new file of 100 slots holding the one client.
  EXPECT_EQ(bytes("ACCFLE.dat").size(), 51200u);
  AccountRecord expected{};
  SetFieldText(expected.accountNumber, "12000041");
  SetFieldText(expected.idNumber, kIdA);
  SetFieldText(expected.surname, "MOKOENA");
  SetFieldText(expected.clientName, "LERATO");
  SetFieldText(expected.address1, "14 RIVER ROAD");
  SetFieldText(expected.suburb, "ORLANDO");
  SetFieldText(expected.city, "SOWETO");
  SetFieldText(expected.telephone, "0119876543");
  SetFieldText(expected.cellNumber, "0821234567");
  SetFieldText(expected.bank, "FIRST BANK");
  SetFieldText(expected.cardNumber, "12345");
  SetFieldText(expected.kin1, "PALESA");
  SetFieldText(expected.kin1Telephone, "0114445555");
  MarkUsed(expected);
  EXPECT_EQ(Bytes(clientOnFile(0)), Bytes(expected));
  EXPECT_EQ(bytes("ACCFLE.dat").substr(512), std::string(51200 - 512, '\0'));

  BranchRecord branch = ShiftBranch();
  SetFieldText(branch.accountCounter, "42");
  EXPECT_EQ(Bytes(branchOnFile()), Bytes(branch));
  EXPECT_EQ(Bytes(stockOnFile()), Bytes(ShiftStock(5000, 0, 1, 0)));
  EXPECT_FALSE(exists("LOGFLE.dat"));  // storing clients writes no log line
  EXPECT_TRUE(AccountsExist());
}

TEST_F(AccountDialogFlow, RefusedDetailsStoreNothing) {
  struct Case {
    const char* name;
    void (*change)(ClientInput&);
  };
  const Case cases[] = {
      {"surname of 2 letters", [](ClientInput& in) { in.surname = "ng"; }},
      {"telephone of 9 digits", [](ClientInput& in) { in.telephone = "011987654"; }},
      {"card of 4 digits", [](ClientInput& in) { in.card = "1234"; }},
      {"ID with one digit changed", [](ClientInput& in) { in.id[4] = '2'; }},
      {"ID of 12 digits", [](ClientInput& in) { in.id.resize(12); }},
      {"no city", [](ClientInput& in) { in.city = ""; }},
      {"kin telephone of 2", [](ClientInput& in) { in.kin1Telephone = "01"; }},
      {"letters in the ID box are not taken", [](ClientInput& in) { in.id = "80010150090AB"; }},
  };
  startWith(ShiftBranch(), ShiftStock(5000), {Client("12000040", kIdB, "DLAMINI")});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const std::vector<std::string> before = allFiles();
    const std::size_t shown = messages().size();
    ClientInput input;
    k.change(input);
    user.answer(platform::kAnswerOk);
    user.answer(platform::kAnswerOk);
    user.on(kDialog, [input](ScriptContext& c) {
      c.click(kNewAccountButton);
      TypeClient(c, input);
      c.click(kSubmitButton);
      EXPECT_FALSE(c.dialog().ended());  // the dialog stays open with the typed text
      EXPECT_EQ(c.shown(kNumberValue), "12000041");
      EXPECT_EQ(c.shown(kBankBox), "FIRST BANK");
      c.escape();
    });
    runTask(RunAccountDialog);
    EXPECT_EQ(
        messagesSince(shown),
        (std::vector<std::string>{kAddClientQuestion, kSubmitClientQuestion, kIncompleteFields}));
    EXPECT_EQ(changedSince(before), "");
  }
}

TEST_F(AccountDialogFlow, AFourteenDigitIdIsStoredWhole) {
  startWith(ShiftBranch(), ShiftStock(5000), {});
  ClientInput input;
  input.id = std::string(kIdA) + "9";
  AddNewClient(user, input);
  runTask(RunAccountDialog);
  EXPECT_EQ(messages().back(), kUpdateLogged);
  EXPECT_EQ(FieldText(clientOnFile(0).idNumber), std::string(kIdA) + "9");
}

TEST_F(AccountDialogFlow, ADuplicateIdIsRefusedAsPossibleFraud) {
  // The ID stands in the second client's kin telephone, which counts as well.
  AccountRecord second = Client("12000040", kIdB, "DLAMINI");
  SetFieldText(second.kin1Telephone, kIdC);
  startWith(ShiftBranch(), ShiftStock(5000), {Client("12000039", kIdA, "NAIDOO"), second});
  for (const char* id : {kIdA, kIdB, kIdC}) {
    SCOPED_TRACE(id);
    const std::vector<std::string> before = allFiles();
    const std::size_t shown = messages().size();
    ClientInput input;
    input.id = id;
    AddNewClient(user, input);
    runTask(RunAccountDialog);
    EXPECT_EQ(messagesSince(shown),
              (std::vector<std::string>{kAddClientQuestion, kSubmitClientQuestion, kDuplicateId,
                                        kIncompleteFields}));
    EXPECT_EQ(styles()[shown + 2], 0x30u);
    EXPECT_EQ(styles()[shown + 3], 0x10u);
    EXPECT_EQ(changedSince(before), "");  // the used count stays two, the end slot zero
    EXPECT_EQ(Bytes(clientOnFile(2)), Bytes(AccountRecord{}));
  }
}

TEST_F(AccountDialogFlow, ReSubmittingKeepsTheLoanFlagAndTakesAnotherClientsId) {
  startWith(ShiftBranch(), ShiftStock(5000),
            {Client("12000039", kIdA, "NAIDOO", "ANIL", "0115550100", true),
             Client("12000040", kIdB, "DLAMINI")});
  user.answer(platform::kAnswerOk);
  user.on(kDialog, [](ScriptContext& c) {
    EXPECT_EQ(c.shown(kNumberValue), "12000039");  // slot 0 is shown at opening
    EXPECT_EQ(c.shown(kSurnameBox), "NAIDOO");
    c.type(kIdBox, kIdB);  // the other client's ID: no duplicate check on a re-submit
    c.type(kAddress2Box, "flat 2");
    c.click(kSubmitButton);
  });
  runTask(RunAccountDialog);
  EXPECT_EQ(messages(), (std::vector<std::string>{kSubmitClientQuestion, kUpdateLogged}));
  AccountRecord expected = Client("12000039", kIdA, "NAIDOO", "ANIL", "0115550100", true);
  SetFieldText(expected.idNumber, kIdB);
  SetFieldText(expected.address2, "FLAT 2");
  EXPECT_EQ(Bytes(clientOnFile(0)), Bytes(expected));
  EXPECT_EQ(Bytes(branchOnFile()), Bytes(ShiftBranch()));    // no counter step
  EXPECT_EQ(Bytes(stockOnFile()), Bytes(ShiftStock(5000)));  // no new account counted
}

TEST_F(AccountDialogFlow, ReSubmittingAnEmptiedSurnameIsRefused) {
  startWith(ShiftBranch(), ShiftStock(5000), {Client("12000039", kIdA, "NAIDOO")});
  const std::vector<std::string> before = allFiles();
  user.answer(platform::kAnswerOk);
  user.answer(platform::kAnswerCancel);
  user.on(kDialog, [](ScriptContext& c) {
    c.type(kSurnameBox, "");
    c.click(kSubmitButton);
    c.click(kSubmitButton);  // Cancel at the question: nothing happens at all
    c.closeBox();
  });
  runTask(RunAccountDialog);
  EXPECT_EQ(messages(), (std::vector<std::string>{kSubmitClientQuestion, kIncompleteFields,
                                                  kSubmitClientQuestion}));
  EXPECT_EQ(changedSince(before), "");
}

TEST_F(AccountDialogFlow, BrowsingMovesWithinTheClientsOnly) {
  startWith(ShiftBranch(), ShiftStock(5000),
            {Client("12000001", kIdA, "ADAMS"), Client("12000002", kIdB, "BOTHA"),
             Client("12000003", kIdC, "CELE"), Client("12000004", "0102030405066", "DUBE")});
  struct Step {
    ScrollRequest request;
    int track;
    int position;  // where the bar stands afterwards
    const char* surname;
  };
  const Step steps[] = {
      {ScrollRequest::LineLeft, 0, 0, "ADAMS"},  // at the first: nothing changes
      {ScrollRequest::LineRight, 0, 1, "BOTHA"},
      {ScrollRequest::PageRight, 0, 2, "CELE"},  // a page is one client
      {ScrollRequest::ToRightEnd, 0, 3, "DUBE"},
      {ScrollRequest::LineRight, 0, 3, "DUBE"},  // at the last: nothing changes
      {ScrollRequest::PageLeft, 0, 2, "CELE"},
      {ScrollRequest::ThumbTrack, 0, 0, "ADAMS"},
      {ScrollRequest::ThumbTrack, 3, 3, "DUBE"},
      {ScrollRequest::ThumbPosition, 1, 1, "BOTHA"},
      {ScrollRequest::ThumbTrack, 4, 1, "BOTHA"},  // beyond the range: nothing changes
      {ScrollRequest::ThumbTrack, -1, 1, "BOTHA"},
      {ScrollRequest::ToLeftEnd, 0, 0, "ADAMS"},
  };
  user.on(kDialog, [&steps](ScriptContext& c) {
    EXPECT_EQ(c.dialog().scrollMaximum(kBrowseBar), 3);
    for (const Step& step : steps) {
      c.scroll(kBrowseBar, step.request, step.track);
      EXPECT_EQ(c.dialog().scrollPosition(kBrowseBar), step.position);
      EXPECT_EQ(c.shown(kSurnameBox), step.surname);
      EXPECT_EQ(Accounts().currentAccount(), static_cast<std::size_t>(step.position));
    }
    // Typed changes live only in the boxes: the end of a scroll shows the client again.
    c.type(kSurnameBox, "changed");
    c.scroll(kBrowseBar, ScrollRequest::EndScroll, 0);
    EXPECT_EQ(c.shown(kSurnameBox), "ADAMS");
    c.escape();
  });
  runTask(RunAccountDialog);
  EXPECT_TRUE(messages().empty());
}

// Typing through the boxes with Tab brings the focus to the scroll bar after the last box;
// that key's release there scrolls nothing, so the new client's details stay as typed.
TEST_F(AccountDialogFlow, TabbingOntoTheScrollBarKeepsWhatWasTyped) {
  startWith(ShiftBranch(), ShiftStock(5000), {Client("12000040", kIdB, "DLAMINI")});
  user.answer(platform::kAnswerOk);
  user.answer(platform::kAnswerOk);
  user.on(kDialog, [](ScriptContext& c) {
    c.click(kNewAccountButton);
    TypeClient(c, ClientInput{});
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(c.dialog().control(kBrowseBar), &release);
    EXPECT_EQ(c.shown(kSurnameBox), "MOKOENA");
    EXPECT_EQ(c.shown(kNumberValue), "12000041");
    c.click(kSubmitButton);
  });
  runTask(RunAccountDialog);
  EXPECT_EQ(messages().back(), kUpdateLogged);
  EXPECT_EQ(FieldText(clientOnFile(1).surname), "MOKOENA");
  EXPECT_EQ(FieldText(clientOnFile(0).surname), "DLAMINI");
}

TEST_F(AccountDialogFlow, FindShowsTheClientAndLeavesTheScrollBar) {
  // The first client's telephone holds the last digits of the third client's account number.
  startWith(ShiftBranch(), ShiftStock(5000),
            {Client("12000001", kIdA, "ADAMS", "A", "0110000777"),
             Client("12000002", kIdB, "BOTHA"), Client("12000777", kIdC, "CELE")});
  user.on(kDialog, [](ScriptContext& c) {
    c.scroll(kBrowseBar, ScrollRequest::LineRight);
    c.click(kFindButton);
    EXPECT_EQ(c.shown(kSurnameBox), "ADAMS");  // the partial criterion found an earlier client
    EXPECT_EQ(c.dialog().scrollPosition(kBrowseBar), 1);
    c.click(kFindButton);
    EXPECT_EQ(c.shown(kSurnameBox), "CELE");
    EXPECT_EQ(c.shown(kNumberValue), "12000777");
    c.escape();
  });
  user.on(find::kDialog, FindBy("777"));
  user.on(find::kDialog, FindBy("12000777"));
  runTask(RunAccountDialog);
  EXPECT_EQ(messages(), (std::vector<std::string>{kUpdateLogged, kUpdateLogged}));
}

TEST_F(AccountDialogFlow, AFullAccountCounterRefusesANewClient) {
  BranchRecord branch = ShiftBranch();
  SetFieldText(branch.accountCounter, "999999999");
  startWith(branch, ShiftStock(5000), {Client("12000040", kIdB, "DLAMINI")});
  const std::vector<std::string> before = allFiles();
  AddNewClient(user, ClientInput{});
  runTask(RunAccountDialog);
  EXPECT_EQ(messages().back(), kCounterFull);
  EXPECT_EQ(styles().back(), 0x10u);
  EXPECT_EQ(changedSince(before), "");
}

// Once the account counter has been lowered in Branch Set-Up, the next number may already be
// a client's: a new client sharing it would share that client's loans and payments too. The
// number is compared as a whole field, so the same digits elsewhere in a record do not count.
TEST_F(AccountDialogFlow, ANewClientNeverTakesAnAccountNumberInUse) {
  struct Case {
    const char* counter;
    bool stored;
  };
  const Case cases[] = {{"40", false}, {"39", false}, {"41", true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.counter);
    BranchRecord branch = ShiftBranch();
    SetFieldText(branch.accountCounter, k.counter);
    startWith(branch, ShiftStock(5000),
              {Client("12000039", kIdB, "DLAMINI"),
               Client("12000040", kIdC, "NAIDOO", "ANIL", "1200004199")});
    const std::vector<std::string> before = allFiles();
    const std::size_t shown = messages().size();
    AddNewClient(user, ClientInput{});
    runTask(RunAccountDialog);
    if (k.stored) {
      EXPECT_EQ(messages().back(), kUpdateLogged);
      EXPECT_EQ(FieldText(clientOnFile(2).accountNumber), "12000041");
      continue;
    }
    EXPECT_EQ(
        messagesSince(shown),
        (std::vector<std::string>{kAddClientQuestion, kSubmitClientQuestion, kAccountNumberInUse}));
    EXPECT_EQ(styles().back(), 0x10u);
    EXPECT_EQ(changedSince(before), "");
  }
}

TEST_F(AccountDialogFlow, ThePictureIsPaintedInItsPlace) {
  startWith(ShiftBranch(), ShiftStock(5000), {});
  user.on(kDialog, [](ScriptContext& c) {
    const QImage shot = c.dialog().window()->grab().toImage();
    const QRect where(kPictureX, kPictureY, kPictureWidth, kPictureHeight);
    ASSERT_TRUE(shot.rect().contains(where));
    // The picture's dark head stands in the upper middle of its place; the background shows
    // through the white around it.
    EXPECT_LT(qGray(shot.pixel(kPictureX + 43, kPictureY + 25)), 100);
    EXPECT_EQ(shot.pixel(kPictureX + 2, kPictureY + 2), shot.pixel(kPictureX - 4, kPictureY + 2));
    c.escape();
  });
  runTask(RunAccountDialog);
}

}  // namespace
}  // namespace credora::test
