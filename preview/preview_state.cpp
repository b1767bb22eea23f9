#include "preview/preview_state.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace credora::preview {

PreviewState& State() {
  static PreviewState state;
  return state;
}

bool SetZoom(int zoomPercent) {
  PreviewState& state = State();
  if (zoomPercent == state.zoomPercent) return false;
  state.zoomPercent = zoomPercent;
  state.zoomPixelsPerInch = ZoomPixelsPerInch(state.screenDpi, zoomPercent);
  return true;
}

int ScreenDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return 96;
  return static_cast<int>(std::lround(screen->logicalDotsPerInchX()));
}

}  // namespace credora::preview
