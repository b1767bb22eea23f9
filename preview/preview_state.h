// The preview's process-wide state: set up once, carried over from one showing to the next.
#pragma once

#include <QSize>

#include "preview/page_geometry.h"
#include "preview/pagination.h"
#include "preview/printer_setup.h"

namespace credora::preview {

struct PreviewState {
  bool setUp = false;  // PreviewSetup has run
  PrinterSetup printer;
  PageMetrics metrics;
  int screenDpi = 96;   // logical dots per inch of the screen
  int zoomPercent = 0;  // 0 until the first showing applies a zoom
  int zoomPixelsPerInch = 0;
  bool pageNumbers = true;     // footer "-- Page %i of %i --" on every page
  bool selectionOnly = false;  // only the control's selection is paginated
  Pagination pagination;
  int firstShownPage = 1;
  int lastShownPage = 1;
  QSize documentExtent{320, 240};

  PageGrid grid() const { return {metrics, zoomPixelsPerInch, pagination.pageCount}; }
};

// The one state of the process.
PreviewState& State();

// Sets the zoom; false when it was already that zoom. Nothing is repainted here.
bool SetZoom(int zoomPercent);

// The screen's logical resolution, 96 without a screen.
int ScreenDpi();

}  // namespace credora::preview
