/*
 * Lays out ahead of time the text of the pages just after and just before the shown ones, one page
 * per tick of a zero-interval timer, so the event loop runs between pages. After each paint,
 * shown() replans only when the shown range, the page count or the footer setting changed.
 * prepareNext() then works through the plan in order, reading the window's state afresh for each
 * page.
 */
#include "preview/page_prefetch.h"

#include <algorithm>

#include "preview/page_painter.h"
#include "preview/preview_state.h"

namespace credora::preview {

// For first 3, last 4 of 10: shown is 2, so pages 5 and 6 come first, then 2 and 1. Both runs are
// clipped to 1..count.
std::vector<int> PagesToPrepare(int first, int last, int count) {
  std::vector<int> pages;
  if (first < 1 || last < first || count < 1) return pages;
  const int shown = last - first + 1;
  for (int page = last + 1; page <= std::min(count, last + shown); ++page) pages.push_back(page);
  for (int page = first - 1; page >= std::max(1, first - shown); --page) pages.push_back(page);
  return pages;
}

PagePrefetch::PagePrefetch(platform::RichText& text) : text_(text) {
  timer_.setInterval(0);
  QObject::connect(&timer_, &QTimer::timeout, [this] { prepareNext(); });
}

void PagePrefetch::shown(const PreviewState& state) {
  state_ = &state;
  const int count = state.pagination.pageCount;
  if (state.firstShownPage == first_ && state.lastShownPage == last_ && count == count_ &&
      state.pageNumbers == pageNumbers_) {
    return;
  }
  first_ = state.firstShownPage;
  last_ = state.lastShownPage;
  count_ = count;
  pageNumbers_ = state.pageNumbers;
  // The last shown page can lie past the count, so it is clipped before planning.
  pages_ = PagesToPrepare(first_, std::min(last_, count), count);
  next_ = 0;
  if (busy()) {
    timer_.start();
  } else {
    timer_.stop();
  }
}

void PagePrefetch::prepareNext() {
  if (!busy()) {
    timer_.stop();
    return;
  }
  const PreviewState& state = *state_;
  PreparePage(text_, state.pagination, pages_[next_++], state.metrics, state.pageNumbers,
              state.screenDpi);
  if (!busy()) timer_.stop();
}

}  // namespace credora::preview
