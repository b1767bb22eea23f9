// A machine without any printer: each showing of the preview reports it and opens no window,
// and the host still asks the last-chance question, so No tries the preview again.
#include <gtest/gtest.h>

#include <QWidget>

#include "documents/document_sink.h"
#include "documents/host/document_host.h"
#include "platform/message_box.h"
#include "platform/printing.h"
#include "platform/scripted_user.h"
#include "preview/print_preview.h"
#include "preview_watch.h"
#include "tests/support/task_scripts.h"

namespace credora::host_test {
namespace {

TEST(DocumentHostWithoutPrinter, EachTryReportsTheMissingPrinterAndAsksAgain) {
  platform::SetDefaultPrinterSource([] { return platform::PrinterId{}; });
  platform::ScriptedUser user;
  AnswerLastChance(user, 2);
  int runs = 0;
  const DocumentBuilder builder = [&runs] {
    ++runs;
    SetFormat(TextFormat::Body);
    AppendText("text\r\n");
  };
  test::RunFromOwner(user, [&builder](platform::Dialog& task) { ShowDocument(task, builder); });

  EXPECT_EQ(runs, 1);
  const std::vector<std::string> expected = {
      "No installed printer", kLastChancePrompt,      "No installed printer",
      kLastChancePrompt,      "No installed printer", kLastChancePrompt,
  };
  EXPECT_EQ(user.messageTexts(), expected);
  for (const platform::RecordedMessage& message : user.messages()) {
    if (message.text != kLastChancePrompt) {
      EXPECT_EQ(message.caption, "Print Preview failed");
      EXPECT_EQ(message.style, platform::kMbOk | platform::kMbIconError);
    }
  }
  EXPECT_EQ(LastChancePrompts(user), 3);
  // No preview window was opened, so no script for one was asked for.
  EXPECT_TRUE(user.problems().empty()) << user.problems().front();
  EXPECT_EQ(user.pendingAnswers(), 0);
  EXPECT_EQ(CurrentDocument(), nullptr);
  platform::SetDefaultPrinterSource({});
}

}  // namespace
}  // namespace credora::host_test
