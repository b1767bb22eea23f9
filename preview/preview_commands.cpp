#include "preview/preview_commands.h"

namespace credora::preview {

const ZoomPreset* PresetOfCommand(int command) {
  for (const ZoomPreset& preset : kZoomPresets) {
    if (preset.command == command) return &preset;
  }
  return nullptr;
}

const ZoomPreset* PresetOfPercent(int percent) {
  for (const ZoomPreset& preset : kZoomPresets) {
    if (preset.percent == percent) return &preset;
  }
  return nullptr;
}

}  // namespace credora::preview
