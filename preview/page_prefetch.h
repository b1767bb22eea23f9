// While the preview window waits for the user, the text of the pages Next Page and Previous
// Page would show is laid out and shaped ahead, a page at a time, so that turning to them only
// paints. The work stops at once when anything else is to be done: each piece runs from the
// event loop and takes a few milliseconds.
#pragma once

#include <QTimer>
#include <vector>

#include "platform/rich_text.h"

namespace credora::preview {

struct PreviewState;

// The pages to prepare for a view that shows `first` to `last` of `count`: the screenful after
// the shown pages, then the one before them, nearest first.
std::vector<int> PagesToPrepare(int first, int last, int count);

class PagePrefetch {
 public:
  explicit PagePrefetch(platform::RichText& text);

  // Called after each paint: plans the pages around the shown ones anew when the view moved.
  // `state` is the window's, read again for each page: a repagination since the plan only
  // makes the page another one.
  void shown(const PreviewState& state);
  // Whether pages are still waiting to be prepared.
  bool busy() const { return next_ < pages_.size(); }

 private:
  void prepareNext();

  platform::RichText& text_;
  const PreviewState* state_ = nullptr;
  QTimer timer_;
  std::vector<int> pages_;
  std::size_t next_ = 0;
  // What the plan was made for.
  int first_ = 0;
  int last_ = 0;
  int count_ = 0;
  bool pageNumbers_ = false;
};

}  // namespace credora::preview
