#include "preview/print_preview.h"

#include <QPrinter>

#include "platform/dialog.h"
#include "platform/message_box.h"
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

void PrintPreview(QWidget* owner, platform::RichText& control) {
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
    return;
  }

  // Selection Only is on exactly when the control has a selection, also at the first showing,
  // so that the pages always agree with the state the window shows.
  state.selectionOnly = !control.selection().empty();
  state.pagination =
      Paginate(control, state.metrics, state.selectionOnly, state.pageNumbers, state.screenDpi);

  PreviewFrame frame(owner, control);
  platform::RunModalWindow(frame, kPreviewWindowKey);
}

}  // namespace credora::preview
