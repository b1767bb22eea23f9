#include "preview/print_preview.h"

#include <QPrinter>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/progress_window.h"
#include "platform/rich_text.h"
#include "preview/preview_frame.h"
#include "preview/preview_images.h"
#include "preview/preview_menu.h"
#include "preview/preview_state.h"

namespace credora::preview {

void PreviewSetup() {
  PreviewState& state = State();
  state.screenDpi = ScreenDpi();
  state.printer = LoadPrinterDefaults();
  state.metrics = ComputePageMetrics(state.printer);
  Menu();
  PreviewImage(0);
  state.setUp = true;
}

bool PrintPreview(QWidget* owner, platform::RichText& control, platform::ProgressWindow* progress) {
  PreviewState& state = State();
  if (!state.setUp) {
    PreviewSetup();
  } else {
    state.metrics = ComputePageMetrics(state.printer);
  }

  // The printer is taken once per process: without one at set-up there is none later either.
  if (CreatePrinterDC(state.printer) == nullptr) {
    platform::MessageBox(owner, kNoPrinterText, kNoPrinterCaption,
                         platform::kMbOk | platform::kMbIconError);
    return true;
  }

  std::optional<platform::ProgressWindow> own;
  if (progress == nullptr) progress = &own.emplace(owner, kPreviewCaption, kDocumentPrepare);
  // Selection Only is on exactly when the control has a selection, also at the first showing,
  // so that the pages always agree with the state the window shows.
  const bool selectionOnly = !control.selection().empty();
  std::optional<Pagination> pagination = Paginate(
      control, state.metrics, selectionOnly, state.pageNumbers, state.screenDpi,
      [progress](int done, int total) {
        return progress->step(static_cast<std::uint64_t>(done), static_cast<std::uint64_t>(total));
      });
  progress->finish();
  if (!pagination) return false;
  state.selectionOnly = selectionOnly;
  state.pagination = std::move(*pagination);

  PreviewFrame frame(owner, control);
  platform::RunModalWindow(frame, kPreviewWindowKey);
  return true;
}

}  // namespace credora::preview
