#include "preview/preview_toolbar.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>

#include "preview/pages_picker.h"
#include "preview/preview_commands.h"
#include "preview/preview_images.h"

namespace credora::preview {

QToolBar* BuildPreviewToolbar(QWidget* parent, std::map<int, QAction*>& actions,
                              const std::function<void(int)>& run,
                              const std::function<void(int columns, int rows)>& pagesChosen) {
  auto* toolbar = new QToolBar(parent);
  toolbar->setObjectName(QStringLiteral("PreviewToolbar"));
  toolbar->setAccessibleName(QStringLiteral("Preview toolbar"));
  toolbar->setProperty("controlId", kToolbarId);
  toolbar->setMovable(false);
  toolbar->setFloatable(false);
  toolbar->setIconSize(QSize(kImageSize, kImageSize));
  // Buttons show only their picture unless they are buttons with text.
  toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);

  for (const ToolbarEntry& entry : kToolbarEntries) {
    if (entry.kind == ToolKind::Separator) {
      toolbar->addSeparator();
      continue;
    }
    // The text is also the tooltip, which shows it without its mnemonic marker.
    QAction* action =
        toolbar->addAction(PreviewIcon(entry.image), QString::fromLatin1(entry.tooltip));
    action->setData(entry.command);
    action->setEnabled(entry.enabled);
    action->setCheckable(entry.kind == ToolKind::CheckTextButton);
    const int command = entry.command;
    QObject::connect(action, &QAction::triggered, toolbar, [run, command] { run(command); });
    actions[command] = action;

    auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action));
    if (button == nullptr) continue;
    button->setObjectName(QStringLiteral("tool%1").arg(command));
    // A toolbar's buttons take no focus by default; here Tab reaches them from the pages.
    button->setFocusPolicy(Qt::TabFocus);
    if (entry.kind == ToolKind::TextButton || entry.kind == ToolKind::CheckTextButton) {
      button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    if (entry.kind == ToolKind::DropDown) {
      // The arrow drops the picker down under the button; a click on the button itself is the
      // command, which has nothing to do of its own.
      AttachPagesPicker(button, pagesChosen);
    }
  }
  return toolbar;
}

}  // namespace credora::preview
