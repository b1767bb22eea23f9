// The preview window: a toolbar, the page view and a three-part status bar, opened maximised.
// Commands from the toolbar, the context menu and the accelerators all go through command().
#pragma once

#include <QDialog>
#include <map>
#include <memory>

#include "platform/rich_text.h"

class QAction;
class QToolBar;

namespace credora::preview {

class AcceleratorHook;
class PageView;
class StatusParts;

class PreviewFrame : public QDialog {
 public:
  // Builds the frame for the text paginated in State(), and applies the initial zoom.
  PreviewFrame(QWidget* owner, platform::RichText& text);
  ~PreviewFrame() override;

  // Runs a command as its toolbar button, menu entry or accelerator would; unknown ids are
  // ignored.
  void command(int id);
  // What a toolbar button or a menu entry does: runs the command; one that opens a window of
  // its own (printing, page set-up, go to page) runs once control is back in the event loop,
  // so that a press through the accessibility bus returns first instead of holding the bus
  // until that window closes.
  void press(int id);

  // What a right click in the page view does: the context menu at a screen position.
  void showContextMenu(const QPoint& global);

  QToolBar* toolbar() const { return toolbar_; }
  StatusParts* statusParts() const { return status_; }
  PageView* pageView() const { return view_; }
  // The toolbar button of a command, or null.
  QAction* toolbarAction(int id) const;

  // Shows `columns` x `rows` pages: the zoom at which they fit the frame, no preset marked,
  // both zoom buttons enabled. What the pages picker's choice does; 1 x 1 is Whole page.
  void fitPages(int columns, int rows);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  using Handler = void (PreviewFrame::*)(int id);
  struct CommandRange {
    int first;
    int last;
    Handler handler;
  };
  static const CommandRange kCommands[];

  void buildWindow(QWidget* owner);
  void placeChildren();
  void initialStates();

  // Commands.
  void reserved(int id);
  void closeCommand(int id);
  void zoomPreset(int id);
  void wholePage(int id);
  void zoomIn(int id);
  void zoomOut(int id);
  void firstPage(int id);
  void previousPage(int id);
  void nextPage(int id);
  void lastPage(int id);
  void toggleSelectionOnly(int id);
  void togglePageNumbers(int id);
  void goToPage(int id);   // go_to_page.cpp
  void pageSetup(int id);  // page_setup.cpp
  void print(int id);      // print_document.cpp

  void applyInitialZoom();
  void zoomChanged();
  void viewResized();
  // Paginates again with the state's settings; false, with the pages as they were, when the
  // user cancelled a long pagination.
  bool repaginate();
  void updatePageRange(bool goToPage);
  void updateExtent();
  void showPageStatus();
  void showZoomStatus();
  void setCommandEnabled(int id, bool on);
  void setToolEnabled(int id, bool on);
  int visiblePageCount() const;
  void repaintAll();

  platform::RichText& text_;
  QToolBar* toolbar_ = nullptr;
  StatusParts* status_ = nullptr;
  PageView* view_ = nullptr;
  std::map<int, QAction*> tools_;
  std::unique_ptr<AcceleratorHook> hook_;
};

}  // namespace credora::preview
