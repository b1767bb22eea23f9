#include "preview/preview_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "preview/accelerator_hook.h"
#include "preview/page_view.h"
#include "preview/preview_commands.h"
#include "preview/preview_menu.h"
#include "preview/preview_state.h"
#include "preview/preview_toolbar.h"
#include "preview/print_preview.h"
#include "preview/status_parts.h"

namespace credora::preview {

// Command ids to their handlers.
const PreviewFrame::CommandRange PreviewFrame::kCommands[] = {
    {kPageSetup, kPageSetup, &PreviewFrame::pageSetup},
    {kPrint, kPrint, &PreviewFrame::print},
    {kClose, kClose, &PreviewFrame::closeCommand},
    {kFirstPage, kFirstPage, &PreviewFrame::firstPage},
    {kPreviousPage, kPreviousPage, &PreviewFrame::previousPage},
    {kGoToPage, kGoToPage, &PreviewFrame::goToPage},
    {kNextPage, kNextPage, &PreviewFrame::nextPage},
    {kLastPage, kLastPage, &PreviewFrame::lastPage},
    {kSelectionOnly, kSelectionOnly, &PreviewFrame::toggleSelectionOnly},
    {kPageNumber, kPageNumber, &PreviewFrame::togglePageNumbers},
    {kZoom10, kZoom500, &PreviewFrame::zoomPreset},
    {kZoomIn, kZoomIn, &PreviewFrame::zoomIn},
    {kZoomOut, kZoomOut, &PreviewFrame::zoomOut},
    {kWholePage, kWholePage, &PreviewFrame::wholePage},
    {kSeveralPages, kSeveralPages, &PreviewFrame::reserved},
};

PreviewFrame::PreviewFrame(QWidget* owner, platform::RichText& text) : QDialog(owner), text_(text) {
  buildWindow(owner);
  hook_ = std::make_unique<AcceleratorHook>([this](int id) { command(id); });
  initialStates();
  applyInitialZoom();
}

PreviewFrame::~PreviewFrame() = default;

void PreviewFrame::buildWindow(QWidget* owner) {
  setObjectName(QStringLiteral("PreviewFrame"));
  setWindowTitle(QString::fromLatin1(kPreviewCaption));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  if (owner) setWindowIcon(owner->window()->windowIcon());

  status_ = new StatusParts(this);
  status_->setObjectName(QStringLiteral("StatusBar"));
  status_->setProperty("controlId", kStatusBarId);
  toolbar_ = BuildPreviewToolbar(
      this, tools_, [this](int id) { press(id); },
      [this](int columns, int rows) { fitPages(columns, rows); });
  view_ = new PageView(this, text_);
  view_->onResized = [this] { viewResized(); };
  view_->onContextMenu = [this](const QPoint& global) { showContextMenu(global); };
  AttachPreviewMenuLook(this);
  view_->onCommand = [this](int id) { command(id); };
  connect(Menu().menu, &QMenu::triggered, this,
          [this](QAction* action) { press(action->data().toInt()); });
  // The keyboard starts on the pages; Tab goes on to the toolbar's buttons.
  view_->setFocus();

  // Opened maximised: take the whole work area at once, so that the first zoom fits it.
  if (const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen()) {
    setGeometry(screen->availableGeometry());
  }
  setWindowState(Qt::WindowMaximized);
  placeChildren();
}

void PreviewFrame::placeChildren() {
  const int toolbarHeight = toolbar_->sizeHint().height();
  const int statusHeight = status_->sizeHint().height();
  toolbar_->setGeometry(0, 0, width(), toolbarHeight);
  status_->setGeometry(0, height() - statusHeight, width(), statusHeight);
  view_->setGeometry(0, toolbarHeight, width(),
                     std::max(0, height() - statusHeight - toolbarHeight));
}

void PreviewFrame::initialStates() {
  PreviewState& state = State();
  state.firstShownPage = 1;
  state.lastShownPage = 1;
  if (state.pagination.pageCount == 1) {
    for (int id : {kFirstPage, kPreviousPage, kGoToPage, kNextPage, kLastPage}) {
      setCommandEnabled(id, false);
    }
    showPageStatus();
  }
  MenuAction(kPageNumber)->setChecked(state.pageNumbers);

  const bool selection = !text_.selection().empty();
  state.selectionOnly = selection;
  QAction* entry = MenuAction(kSelectionOnly);
  entry->setEnabled(selection);
  entry->setChecked(selection);
  setToolEnabled(kSelectionOnly, selection);
  tools_.at(kSelectionOnly)->setChecked(selection);
}

QAction* PreviewFrame::toolbarAction(int id) const {
  const auto it = tools_.find(id);
  return it == tools_.end() ? nullptr : it->second;
}

void PreviewFrame::command(int id) {
  for (const CommandRange& range : kCommands) {
    if (id >= range.first && id <= range.last) {
      (this->*range.handler)(id);
      return;
    }
  }
}

void PreviewFrame::press(int id) {
  const auto& windowed = kCommandsWithWindows;
  if (std::find(windowed.begin(), windowed.end(), id) == windowed.end()) return command(id);
  QMetaObject::invokeMethod(
      this, [this, id] { command(id); }, Qt::QueuedConnection);
}

void PreviewFrame::showContextMenu(const QPoint& global) {
  Menu().menu->popup(global);
}

void PreviewFrame::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  placeChildren();
  repaintAll();
}

void PreviewFrame::closeEvent(QCloseEvent* event) {
  hook_.reset();
  Menu().menu->hide();
  // Left on, so that the next showing covers the control's selection when it has one.
  State().selectionOnly = true;
  event->accept();
  done(0);
}

void PreviewFrame::keyPressEvent(QKeyEvent* event) {
  // Escape does not close the preview; only Close, Ctrl+W and the close box do.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  // Enter presses the toolbar button that has the focus, as Space does.
  auto* button = qobject_cast<QToolButton*>(focusWidget());
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && button != nullptr) {
    button->click();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void PreviewFrame::paintEvent(QPaintEvent*) {
  // Shows until the page view paints over it.
  QPainter painter(this);
  painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine,
                   QString::fromLatin1(kDocumentPrepare));
}

void PreviewFrame::reserved(int) {}

void PreviewFrame::closeCommand(int) {
  close();
}

void PreviewFrame::setToolEnabled(int id, bool on) {
  if (QAction* tool = toolbarAction(id)) tool->setEnabled(on);
}

void PreviewFrame::setCommandEnabled(int id, bool on) {
  if (QAction* entry = MenuAction(id)) entry->setEnabled(on);
  setToolEnabled(id, on);
}

void PreviewFrame::repaintAll() {
  update();
  if (view_) view_->viewport()->update();
}

}  // namespace credora::preview
