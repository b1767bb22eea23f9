// The Go to page dialog: what a typed number does, and the dialog driven through the preview.
#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/scripted_user.h"
#include "preview/go_to_page.h"
#include "preview/preview_commands.h"
#include "preview/preview_menu.h"
#include "tests/preview/document_fixture.h"
#include "tests/preview/frame_fixture.h"

namespace credora::preview {
namespace {

// DecideGoToPage takes the typed digits, the first shown page and the page count. Leading zeros
// are dropped, even thirty of them, and a number above 32 bits is invalid. The first shown page
// gives CurrentPage before FirstPage or LastPage apply: in the one-page document page 1 is also
// the last, yet the answer is CurrentPage.
TEST(GoToPageDecision, TheTypedNumberChoosesWhatGoDoes) {
  struct Case {
    const char* typed;
    int first;
    int count;
    GoToPageChoice choice;
    std::uint32_t page;
  };
  using enum GoToPageChoice;
  const Case cases[] = {
      {"", 1, 5, Stay, 0},
      {"1", 1, 5, CurrentPage, 1},
      {"3", 3, 5, CurrentPage, 3},
      {"03", 3, 5, CurrentPage, 3},
      {"0", 1, 5, InvalidPage, 0},
      {"000", 2, 5, InvalidPage, 0},
      {"6", 1, 5, InvalidPage, 6},
      {"4294967295", 1, 5, InvalidPage, 4294967295u},
      // Beyond 32 bits: not the page the last 32 bits name (4294967297 would be page 1).
      {"4294967297", 3, 5, InvalidPage, 0},
      {"4294967296", 3, 5, InvalidPage, 0},
      {"0000000000000000000000000000002", 1, 5, ShowPage, 2},
      {"1", 3, 5, FirstPage, 1},
      {"5", 1, 5, LastPage, 5},
      {"5", 4, 5, LastPage, 5},
      {"2", 1, 5, ShowPage, 2},
      {"4", 2, 5, ShowPage, 4},
      {"1", 1, 1, CurrentPage, 1},
      {"2", 1, 1, InvalidPage, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " first " + std::to_string(c.first));
    const GoToPageDecision decision = DecideGoToPage(c.typed, c.first, c.count);
    EXPECT_EQ(decision.choice, c.choice);
    // Rows for Stay and InvalidPage leave the page unchecked, so their page column is not
    // compared.
    if (c.choice != Stay && c.choice != InvalidPage) {
      EXPECT_EQ(decision.page, c.page);
    }
  }
}

TEST(GoToPageTemplate, HoldsTheGroupTheDigitsBoxAndTheTwoButtons) {
  // Sizes and positions are in dialog units, and the items must come in this order: group, digits
  // box, Go, Cancel.
  const platform::DialogTemplate& t = GoToPageTemplate();
  EXPECT_STREQ(t.caption, "Go to page");
  EXPECT_EQ(t.cx, 180);
  EXPECT_EQ(t.cy, 62);
  EXPECT_TRUE(t.flags & platform::kCentredDialog);
  EXPECT_TRUE(t.flags & platform::kSizingBorder);
  EXPECT_STREQ(t.fontFace, "MS Sans Serif");
  EXPECT_EQ(t.pointSize, 8);
  struct Item {
    int id;
    platform::ItemKind kind;
    const char* text;
    int x, y, cx, cy;
  };
  const Item items[] = {
      {kPageGroup, platform::ItemKind::GroupBox, "Enter a number of page", 7, 9, 100, 44},
      {kPageBox, platform::ItemKind::Edit, "", 17, 25, 80, 13},
      {platform::kIdOk, platform::ItemKind::DefaultButton, "Go", 118, 12, 56, 16},
      {platform::kIdCancel, platform::ItemKind::Button, "Cancel", 118, 37, 56, 16},
  };
  ASSERT_EQ(t.items.size(), std::size(items));
  for (std::size_t i = 0; i < std::size(items); ++i) {
    SCOPED_TRACE(i);
    const platform::ItemTemplate& item = t.items[i];
    EXPECT_EQ(item.id, items[i].id);
    EXPECT_EQ(item.kind, items[i].kind);
    EXPECT_STREQ(item.text, items[i].text);
    EXPECT_EQ(QRect(item.x, item.y, item.cx, item.cy),
              QRect(items[i].x, items[i].y, items[i].cx, items[i].cy));
  }
  // Item 1 is the digits box: it takes only digits and has a border.
  EXPECT_TRUE(t.items[1].style & platform::kDigitsOnly);
  EXPECT_TRUE(t.items[1].style & platform::kBordered);
}

class GoToPageTest : public fixture::FrameTest {
 protected:
  // Five pages, one shown at a time at 100%.
  void SetUp() override {
    FrameTest::SetUp();
    fixture::WriteRows(text_, 300);
    frame_ = open(text_);
    show(*frame_, QSize(1100, 1300), kZoom100);
    // Asserted rather than expected: every test here relies on five pages with only page 1 in
    // view.
    ASSERT_EQ(State().pagination.pageCount, 5);
    ASSERT_EQ(State().lastShownPage, 1);
  }

  platform::RichText text_;
  std::unique_ptr<PreviewFrame> frame_;
};

TEST_F(GoToPageTest, OpensWithTheFocusInTheDigitsBoxAndGoesToTheTypedPage) {
  platform::ScriptedUser& user = scriptedUser();
  bool focused = false;
  std::string typed;
  // The script runs while the dialog is open, so its checks, typing and clicks happen inside
  // frame_->command below.
  user.on(kGoToPageDialog, [&](platform::ScriptContext& ctx) {
    platform::Dialog& dialog = ctx.dialog();
    EXPECT_EQ(dialog.window()->windowTitle().toStdString(), "Go to page");
    EXPECT_EQ(dialog.window()->parentWidget(), frame_.get());
    focused = dialog.window()->focusWidget() == dialog.control(kPageBox);
    auto* group = qobject_cast<QGroupBox*>(dialog.control(kPageGroup));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title().toStdString(), "Enter a number of page");
    auto* go = qobject_cast<QPushButton*>(dialog.control(platform::kIdOk));
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->isDefault());
    ctx.type(kPageBox, "x3y");  // only digits are taken
    typed = ctx.shown(kPageBox);
    ctx.click(platform::kIdOk);
    EXPECT_TRUE(dialog.ended());
  });
  frame_->command(kGoToPage);
  EXPECT_TRUE(focused);
  EXPECT_EQ(typed, "3");
  // Page 3 is neither first nor last, so it is shown alone and the first, next and Go to page
  // actions stay enabled.
  EXPECT_EQ(State().firstShownPage, 3);
  EXPECT_EQ(State().lastShownPage, 3);
  EXPECT_EQ(partText(*frame_, 0), " Page 3/5");
  EXPECT_TRUE(frame_->toolbarAction(kFirstPage)->isEnabled());
  EXPECT_TRUE(frame_->toolbarAction(kNextPage)->isEnabled());
  EXPECT_TRUE(frame_->toolbarAction(kGoToPage)->isEnabled());
  EXPECT_TRUE(user.messages().empty());
}

TEST_F(GoToPageTest, WrongNumbersAreToldAndTheDialogStaysForAnotherTry) {
  platform::ScriptedUser& user = scriptedUser();
  user.on(kGoToPageDialog, [&](platform::ScriptContext& ctx) {
    ctx.click(platform::kIdOk);  // an empty box: nothing at all
    EXPECT_FALSE(ctx.dialog().ended());
    // With page 1 shown, "1" gives the current-page message, and "0", "6" and the number above 32
    // bits the invalid-page one; after each message the dialog stays open.
    for (const char* wrong : {"1", "0", "6", "99999999999"}) {
      ctx.type(kPageBox, wrong);
      ctx.click(platform::kIdOk);
      EXPECT_FALSE(ctx.dialog().ended()) << wrong;
    }
    ctx.type(kPageBox, "5");
    ctx.click(platform::kIdOk);
  });
  frame_->command(kGoToPage);
  // The empty box adds no message, so the five failed clicks give four messages.
  const std::vector<std::string> expected = {kCurrentPageText, kInvalidPageText, kInvalidPageText,
                                             kInvalidPageText};
  EXPECT_EQ(user.messageTexts(), expected);
  for (const platform::RecordedMessage& message : user.messages()) {
    EXPECT_EQ(message.caption, "Error!");
    EXPECT_EQ(message.style, platform::kMbOk);  // OK, no icon
  }
  EXPECT_STREQ(kCurrentPageText, "This is a current page");
  EXPECT_STREQ(kInvalidPageText, "You entered invalid number of the page");
  // The last page acts as Last Page.
  EXPECT_EQ(State().firstShownPage, 5);
  EXPECT_EQ(partText(*frame_, 0), " Page 5/5");
  EXPECT_FALSE(frame_->toolbarAction(kNextPage)->isEnabled());
  EXPECT_FALSE(frame_->toolbarAction(kLastPage)->isEnabled());
  EXPECT_TRUE(frame_->toolbarAction(kPreviousPage)->isEnabled());
}

TEST_F(GoToPageTest, PageOneActsAsFirstPageAndCancelOrEscapeChangeNothing) {
  // Two Next Page commands move from page 1 to page 3, so that page 1 is not the current page.
  frame_->command(kNextPage);
  frame_->command(kNextPage);
  ASSERT_EQ(State().firstShownPage, 3);
  platform::ScriptedUser& user = scriptedUser();
  // Each opening of the dialog takes the next script in the order they were added: Cancel, then
  // Escape, then the close box.
  user.on(kGoToPageDialog, [](platform::ScriptContext& ctx) {
    ctx.type(kPageBox, "4");
    ctx.click(platform::kIdCancel);
  });
  user.on(kGoToPageDialog, [](platform::ScriptContext& ctx) {
    ctx.type(kPageBox, "2");
    ctx.escape();
  });
  user.on(kGoToPageDialog, [](platform::ScriptContext& ctx) { ctx.closeBox(); });
  for (int i = 0; i < 3; ++i) {
    frame_->command(kGoToPage);
    EXPECT_EQ(State().firstShownPage, 3) << i;
    EXPECT_EQ(partText(*frame_, 0), " Page 3/5");
  }

  user.on(kGoToPageDialog, [](platform::ScriptContext& ctx) {
    ctx.type(kPageBox, "1");
    ctx.click(platform::kIdOk);
  });
  frame_->command(kGoToPage);
  EXPECT_EQ(State().firstShownPage, 1);
  EXPECT_FALSE(frame_->toolbarAction(kFirstPage)->isEnabled());
  EXPECT_FALSE(frame_->toolbarAction(kPreviousPage)->isEnabled());
  EXPECT_TRUE(user.messages().empty());
  // Every script added was used, one per opening.
  EXPECT_EQ(user.pendingScripts(), 0);
}

TEST_F(GoToPageTest, APageInsideTheShownRangeBecomesTheFirstShown) {
  // Three columns of pages at 25% in a window a little over three sheets wide.
  show(*frame_, QSize(720, 400), kZoom25);
  // At 25% pages 1 to 3 are in view.
  ASSERT_EQ(State().lastShownPage, 3);
  platform::ScriptedUser& user = scriptedUser();
  user.on(kGoToPageDialog, [](platform::ScriptContext& ctx) {
    ctx.type(kPageBox, "2");
    ctx.click(platform::kIdOk);
  });
  frame_->command(kGoToPage);
  EXPECT_EQ(State().firstShownPage, 2);
  // Page 2, inside 1..3, starts a range of the same three pages: 2-4.
  EXPECT_EQ(State().lastShownPage, 4);
  EXPECT_EQ(partText(*frame_, 0), " Page 2-4/5");

  // Near the end the range is pulled back so that it stays full.
  user.on(kGoToPageDialog, [](platform::ScriptContext& ctx) {
    ctx.type(kPageBox, "4");
    ctx.click(platform::kIdOk);
  });
  frame_->command(kGoToPage);
  // Page 4 would need pages 4 to 6, so pages 3 to 5 are shown.
  EXPECT_EQ(State().firstShownPage, 3);
  EXPECT_EQ(State().lastShownPage, 5);
  // With pages 3 to 5 in view, Go to page is disabled both on the toolbar and in the menu.
  EXPECT_FALSE(frame_->toolbarAction(kGoToPage)->isEnabled());
  EXPECT_FALSE(MenuAction(kGoToPage)->isEnabled());
  EXPECT_TRUE(user.messages().empty());
}

}  // namespace
}  // namespace credora::preview
