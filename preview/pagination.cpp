#include "preview/pagination.h"

#include "preview/page_geometry.h"

namespace credora::preview {

platform::CharRange Pagination::pageRange(int page) const {
  if (page < 1 || static_cast<std::size_t>(page) >= pageStarts.size()) return {0, 0};
  return {pageStarts[page - 1], pageStarts[page]};
}

platform::CharRange PaginatedRange(const platform::RichText& text, bool selectionOnly) {
  const platform::Selection selection = text.selection();
  if (selection.empty() || !selectionOnly) return {0, -1};
  return {selection.start, selection.end};
}

std::optional<Pagination> Paginate(platform::RichText& text, const PageMetrics& metrics,
                                   bool selectionOnly, bool pageNumbers, int screenDpiY,
                                   const PageProgress& progress) {
  const platform::CharRange range = PaginatedRange(text, selectionOnly);
  const int end = range.end < 0 ? text.textLength() : range.end;
  platform::TwipRect rect{0, 0, metrics.textWidth(), metrics.textHeight()};
  if (pageNumbers) rect.bottom -= FooterReserve(screenDpiY);

  Pagination pagination;
  int position = range.start;
  for (;;) {
    const int next = text.measure({position, range.end}, rect);
    if (next <= position) break;
    pagination.pageStarts.push_back(position);
    position = next;
    if (progress && !progress(position - range.start, end - range.start)) {
      text.releaseLayout();
      return std::nullopt;
    }
  }
  pagination.pageStarts.push_back(position);
  text.releaseLayout();
  pagination.pageCount = static_cast<int>(pagination.pageStarts.size()) - 1;
  if (pagination.pageCount == 0) {
    // One empty page whose range is position..position.
    pagination.pageStarts.push_back(position);
    pagination.pageCount = 1;
  }
  return pagination;
}

Pagination Paginate(platform::RichText& text, const PageMetrics& metrics, bool selectionOnly,
                    bool pageNumbers, int screenDpiY) {
  return *Paginate(text, metrics, selectionOnly, pageNumbers, screenDpiY, PageProgress());
}

}  // namespace credora::preview
