// The preview's toolbar, built from its table of entries.
#pragma once

#include <functional>
#include <map>

class QAction;
class QToolBar;
class QWidget;

namespace credora::preview {

// Builds the 19 entries in order. `actions` receives the button of each command; `run` is
// called with the command of a clicked button. The arrow of the drop-down button (Several
// Pages) opens the pages picker, which reports a choice of columns and rows to `pagesChosen`.
QToolBar* BuildPreviewToolbar(QWidget* parent, std::map<int, QAction*>& actions,
                              const std::function<void(int)>& run,
                              const std::function<void(int columns, int rows)>& pagesChosen);

}  // namespace credora::preview
