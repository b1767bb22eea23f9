// The preview's accelerators. While the frame exists, every key press of the application passes
// this filter first, so the keys act on the preview even while another window of the
// application (a dialog opened from the preview) has the focus. A key that matches is turned
// into its command and goes no further.
#pragma once

#include <QObject>
#include <functional>

namespace credora::preview {

class AcceleratorHook : public QObject {
 public:
  explicit AcceleratorHook(std::function<void(int command)> run);
  ~AcceleratorHook() override;
  AcceleratorHook(const AcceleratorHook&) = delete;
  AcceleratorHook& operator=(const AcceleratorHook&) = delete;

  // The command of a key combination, 0 when it has none.
  static int commandOfKey(QKeyCombination key);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(int)> run_;
};

}  // namespace credora::preview
