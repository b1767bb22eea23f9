// A process on a machine without any printer: the preview reports it and opens no window, also
// after a printer appeared, because the printer is taken once per process.
#include <gtest/gtest.h>

#include <QDialog>

#include "platform/message_box.h"
#include "platform/printing.h"
#include "platform/scripted_user.h"
#include "preview/preview_state.h"
#include "preview/print_preview.h"
#include "tests/preview/document_fixture.h"

namespace credora::preview {
namespace {

TEST(NoPrinter, ThePreviewReportsTheMissingPrinterAndLeavesTheTextAlone) {
  platform::SetDefaultPrinterSource([] { return platform::PrinterId{}; });
  platform::RichText text;
  fixture::WriteRows(text, 10);
  const std::string before = text.text();

  platform::ScriptedUser user;
  bool windowOpened = false;
  user.onWindow(kPreviewWindowKey, [&](QDialog& window) {
    windowOpened = true;
    window.close();
  });
  PrintPreview(nullptr, text);

  // A printer appears; the process still has none.
  platform::SetDefaultPrinterSource([] {
    return platform::PrinterId{platform::PrinterId::Kind::Pdf, {}};
  });
  PrintPreview(nullptr, text);

  ASSERT_EQ(user.messages().size(), 2u);
  for (const platform::RecordedMessage& message : user.messages()) {
    EXPECT_EQ(message.text, "No installed printer");
    EXPECT_EQ(message.caption, "Print Preview failed");
    EXPECT_EQ(message.style, platform::kMbOk | platform::kMbIconError);
    EXPECT_EQ(message.answer, platform::kAnswerOk);
  }
  EXPECT_FALSE(windowOpened);
  EXPECT_EQ(user.pendingScripts(), 1);
  EXPECT_EQ(text.text(), before);
  EXPECT_TRUE(State().setUp);
  EXPECT_EQ(State().printer.printer.kind, platform::PrinterId::Kind::None);
  platform::SetDefaultPrinterSource({});
}

}  // namespace
}  // namespace credora::preview
