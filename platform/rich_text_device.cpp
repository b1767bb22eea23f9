#include "platform/rich_text_device.h"

#include "platform/rich_text.h"

namespace credora::platform {

namespace {
constexpr int kPageInches = 100;  // far larger than any paper; only the resolution matters
}

int TwipMetricsDevice::metric(PaintDeviceMetric metric) const {
  switch (metric) {
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
      return kTwipsPerInch;
    case PdmWidth:
    case PdmHeight:
      return kTwipsPerInch * kPageInches;
    case PdmWidthMM:
    case PdmHeightMM:
      return 254 * kPageInches / 10;
    case PdmNumColors:
      return 0x7fffffff;
    case PdmDepth:
      return 32;
    case PdmDevicePixelRatio:
      return 1;
    default:
      return QPaintDevice::metric(metric);
  }
}

TwipMetricsDevice& TwipDevice() {
  static TwipMetricsDevice device;
  return device;
}

}  // namespace credora::platform
