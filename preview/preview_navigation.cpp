// The frame's zoom, page navigation, toggles and status texts.
#include <QAction>
#include <QToolBar>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/progress_window.h"
#include "preview/page_view.h"
#include "preview/preview_commands.h"
#include "preview/preview_frame.h"
#include "preview/preview_menu.h"
#include "preview/preview_state.h"
#include "preview/print_preview.h"
#include "preview/status_parts.h"

namespace credora::preview {

namespace {

// Zoom in goes to the first preset above the zoom, zoom out to the first below it.
struct ZoomStep {
  int bound;
  int command;
};
constexpr ZoomStep kZoomInSteps[] = {{25, kZoom25},   {50, kZoom50},   {75, kZoom75},
                                     {100, kZoom100}, {150, kZoom150}, {200, kZoom200},
                                     {400, kZoom400}, {500, kZoom500}};
constexpr ZoomStep kZoomOutSteps[] = {{400, kZoom400}, {200, kZoom200}, {150, kZoom150},
                                      {100, kZoom100}, {75, kZoom75},   {50, kZoom50},
                                      {25, kZoom25},   {10, kZoom10}};

}  // namespace

void PreviewFrame::applyInitialZoom() {
  const ZoomPreset* preset = PresetOfPercent(State().zoomPercent);
  command(preset ? preset->command : kWholePage);
}

void PreviewFrame::zoomPreset(int id) {
  const ZoomPreset* preset = PresetOfCommand(id);
  if (preset == nullptr) return;
  // Only the toolbar buttons: the zoom commands have no menu entries of their own.
  setToolEnabled(kZoomIn, id != kZoom500);
  setToolEnabled(kZoomOut, id != kZoom10);
  SetZoom(preset->percent);
  MarkZoomPreset(id);
  zoomChanged();
}

void PreviewFrame::wholePage(int) {
  fitPages(1, 1);
}

void PreviewFrame::fitPages(int columns, int rows) {
  SetZoom(100);
  const int barsHeight = toolbar_->height() + status_->height();
  // A frame too small for any page would give no zoom at all; a page is then shown at 1%.
  SetZoom(std::max(
      1, FitZoom(State().metrics, State().screenDpi, columns - 1, rows - 1, size(), barsHeight)));
  setToolEnabled(kZoomIn, true);
  setToolEnabled(kZoomOut, true);
  MarkZoomPreset(0);
  zoomChanged();
}

void PreviewFrame::zoomIn(int) {
  const int zoom = State().zoomPercent;
  for (const ZoomStep& step : kZoomInSteps) {
    if (zoom < step.bound) {
      command(step.command);
      return;
    }
  }
}

void PreviewFrame::zoomOut(int) {
  const int zoom = State().zoomPercent;
  for (const ZoomStep& step : kZoomOutSteps) {
    if (zoom > step.bound) {
      command(step.command);
      return;
    }
  }
}

void PreviewFrame::zoomChanged() {
  updateExtent();
  updatePageRange(true);
  repaintAll();
  showZoomStatus();
}

void PreviewFrame::updateExtent() {
  PreviewState& state = State();
  state.documentExtent = DocumentExtent(state.grid(), view_->clientSize());
  view_->updateScrollBars(state.documentExtent);
}

void PreviewFrame::viewResized() {
  updateExtent();
  updatePageRange(false);
  view_->viewport()->update();
}

int PreviewFrame::visiblePageCount() const {
  return VisiblePageCount(State().grid(), view_->clientSize());
}

void PreviewFrame::updatePageRange(bool goToPage) {
  PreviewState& state = State();
  const int count = state.pagination.pageCount;
  const int shown = visiblePageCount();
  state.lastShownPage = state.firstShownPage + shown - 1;
  // Also with one page in view: a repagination with fewer pages (page numbers turned off)
  // would otherwise leave the view on a page that no longer exists.
  if (state.lastShownPage > count) {
    state.lastShownPage = count;
    state.firstShownPage = count - shown + 1;
  }
  setCommandEnabled(kNextPage, state.lastShownPage != count);
  setCommandEnabled(kLastPage, state.lastShownPage != count);
  setCommandEnabled(kFirstPage, state.firstShownPage != 1);
  setCommandEnabled(kPreviousPage, state.firstShownPage != 1);
  if (goToPage) setCommandEnabled(kGoToPage, state.lastShownPage != count);
  showPageStatus();
}

void PreviewFrame::firstPage(int) {
  PreviewState& state = State();
  state.firstShownPage = 1;
  state.lastShownPage = visiblePageCount();
  setCommandEnabled(kFirstPage, false);
  setCommandEnabled(kPreviousPage, false);
  setCommandEnabled(kNextPage, true);
  setCommandEnabled(kLastPage, true);
  showPageStatus();
  repaintAll();
}

void PreviewFrame::previousPage(int) {
  PreviewState& state = State();
  const int shown = visiblePageCount();
  if (shown == 1) {
    state.firstShownPage -= 1;
    state.lastShownPage = state.firstShownPage;
  } else {
    state.firstShownPage -= shown;
    state.lastShownPage -= shown;
  }
  // Past the first page the command becomes First Page.
  if (state.firstShownPage <= 1) {
    command(kFirstPage);
    return;
  }
  setCommandEnabled(kNextPage, true);
  setCommandEnabled(kLastPage, true);
  showPageStatus();
  repaintAll();
}

void PreviewFrame::nextPage(int) {
  PreviewState& state = State();
  const int shown = visiblePageCount();
  if (shown == 1) {
    state.lastShownPage += 1;
    state.firstShownPage = state.lastShownPage;
  } else {
    state.firstShownPage += shown;
    state.lastShownPage += shown;
  }
  // Past the last page the command becomes Last Page.
  if (state.lastShownPage >= state.pagination.pageCount) {
    command(kLastPage);
    return;
  }
  setCommandEnabled(kFirstPage, true);
  setCommandEnabled(kPreviousPage, true);
  showPageStatus();
  repaintAll();
}

void PreviewFrame::lastPage(int) {
  PreviewState& state = State();
  state.lastShownPage = state.pagination.pageCount;
  state.firstShownPage = state.pagination.pageCount - visiblePageCount() + 1;
  setCommandEnabled(kFirstPage, true);
  setCommandEnabled(kPreviousPage, true);
  setCommandEnabled(kNextPage, false);
  setCommandEnabled(kLastPage, false);
  showPageStatus();
  repaintAll();
}

void PreviewFrame::togglePageNumbers(int) {
  PreviewState& state = State();
  state.pageNumbers = !state.pageNumbers;
  if (!repaginate()) state.pageNumbers = !state.pageNumbers;  // cancelled: as it was
  MenuAction(kPageNumber)->setChecked(state.pageNumbers);
}

void PreviewFrame::toggleSelectionOnly(int) {
  PreviewState& state = State();
  // Only while the control has a selection (the entry and the button are disabled otherwise).
  if (text_.selection().empty()) return;
  const int firstShown = state.firstShownPage;
  state.selectionOnly = !state.selectionOnly;
  state.firstShownPage = 1;
  if (!repaginate()) {
    // Cancelled: as it was.
    state.selectionOnly = !state.selectionOnly;
    state.firstShownPage = firstShown;
  }
  MenuAction(kSelectionOnly)->setChecked(state.selectionOnly);
  toolbarAction(kSelectionOnly)->setChecked(state.selectionOnly);
}

bool PreviewFrame::repaginate() {
  PreviewState& state = State();
  platform::ProgressWindow progress(this, kPreviewCaption, kDocumentPrepare);
  std::optional<Pagination> pagination = Paginate(
      text_, state.metrics, state.selectionOnly, state.pageNumbers, state.screenDpi,
      [&progress](int done, int total) {
        return progress.step(static_cast<std::uint64_t>(done), static_cast<std::uint64_t>(total));
      });
  if (!pagination) return false;
  state.pagination = std::move(*pagination);
  // The grid's extent depends on the page count too, so it follows the new pagination.
  updateExtent();
  updatePageRange(true);
  view_->viewport()->update();
  return true;
}

void PreviewFrame::showPageStatus() {
  const PreviewState& state = State();
  const QString text =
      state.firstShownPage == state.lastShownPage
          ? QStringLiteral(" Page %1/%2").arg(state.firstShownPage).arg(state.pagination.pageCount)
          : QStringLiteral(" Page %1-%2/%3")
                .arg(state.firstShownPage)
                .arg(state.lastShownPage)
                .arg(state.pagination.pageCount);
  status_->setPartText(0, text);
}

void PreviewFrame::showZoomStatus() {
  status_->setPartText(1, QStringLiteral(" Zoom: %1%").arg(State().zoomPercent));
}

}  // namespace credora::preview
