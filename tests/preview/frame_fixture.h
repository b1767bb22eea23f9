// A preview frame opened offscreen on a document, as the entry opens it, for the tests of the
// frame's dialogs and mouse handling.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/printing.h"
#include "platform/rich_text.h"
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

  // Paginates as the entry does and builds the frame on it.
  static std::unique_ptr<PreviewFrame> Open(platform::RichText& text) {
    PreviewState& state = State();
    state.selectionOnly = !text.selection().empty();
    state.pagination =
        Paginate(text, state.metrics, state.selectionOnly, state.pageNumbers, state.screenDpi);
    auto frame = std::make_unique<PreviewFrame>(nullptr, text);
    frame->show();
    return frame;
  }

  // A frame of this size (not maximised) at a preset zoom.
  static void Show(PreviewFrame& frame, QSize size, int zoomCommand) {
    frame.setWindowState(Qt::WindowNoState);
    frame.resize(size);
    frame.command(zoomCommand);
  }

  static std::string PartText(const PreviewFrame& frame, int part) {
    return frame.statusParts()->partText(part).toStdString();
  }
};

}  // namespace credora::preview::fixture
