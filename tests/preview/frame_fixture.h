// A preview frame opened offscreen on a document, as the entry opens it, for the tests of the
// frame's window, dialogs and mouse handling; with the scripted user that works its dialogs,
// whose problems fail the test at its end.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/printing.h"
#include "platform/rich_text.h"
#include "platform/scripted_user.h"
#include "preview/preview_frame.h"
#include "preview/preview_state.h"
#include "preview/print_preview.h"
#include "preview/status_parts.h"

namespace credora::preview::fixture {

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetDefaultPrinterSource([] {
      return platform::PrinterId{platform::PrinterId::Kind::Pdf, {}};
    });
    if (!State().setUp) PreviewSetup();
    // Each test starts as the first showing of a process would, on Letter paper with the
    // default margins.
    PreviewState& state = State();
    state.printer = LoadPrinterDefaults();
    state.metrics = ComputePageMetrics(state.printer);
    state.zoomPercent = 0;
    state.zoomPixelsPerInch = 0;
    state.pageNumbers = true;
    state.selectionOnly = false;
  }

  void TearDown() override {
    if (!user_) return;
    EXPECT_TRUE(user_->problems().empty()) << user_->problems().front();
    user_.reset();
  }

  // The scripted user, made on first use; it answers the dialogs until the test ends.
  platform::ScriptedUser& scriptedUser() {
    if (!user_) user_.emplace();
    return *user_;
  }

  // Paginates as the entry does and builds the frame on it.
  static std::unique_ptr<PreviewFrame> open(platform::RichText& text) {
    PreviewState& state = State();
    state.selectionOnly = !text.selection().empty();
    state.pagination =
        Paginate(text, state.metrics, state.selectionOnly, state.pageNumbers, state.screenDpi);
    auto frame = std::make_unique<PreviewFrame>(nullptr, text);
    frame->show();
    return frame;
  }

  // A frame of this size (not maximised) at a preset zoom.
  static void show(PreviewFrame& frame, QSize size, int zoomCommand) {
    frame.setWindowState(Qt::WindowNoState);
    frame.resize(size);
    frame.command(zoomCommand);
  }

  static std::string partText(const PreviewFrame& frame, int part) {
    return frame.statusParts()->partText(part).toStdString();
  }

 private:
  std::optional<platform::ScriptedUser> user_;
};

}  // namespace credora::preview::fixture
