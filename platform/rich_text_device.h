// A paint device that only reports metrics: 1440 dots per inch, so that text laid out for it
// is measured in twips. Nothing can be painted on it.
#pragma once

#include <QPaintDevice>

namespace credora::platform {

class TwipMetricsDevice final : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return nullptr; }

 protected:
  int metric(PaintDeviceMetric metric) const override;
};

// The one device every document is laid out on.
TwipMetricsDevice& TwipDevice();

}  // namespace credora::platform
