// The split of the document's text into pages.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/rich_text.h"
#include "preview/printer_setup.h"

namespace credora::preview {

struct Pagination {
  // pageCount + 1 positions: entry i is the first character of page i + 1, the last entry the
  // end of the paginated range. Page p (from 1) shows entries p - 1 up to p.
  std::vector<int> pageStarts;
  int pageCount = 1;  // at least 1: an empty range gives one empty page

  // The characters of page p (from 1); 0..0 when there is no table.
  platform::CharRange pageRange(int page) const;
};

// The range shown: the selection when Selection Only is on and there is one, else the whole text.
platform::CharRange PaginatedRange(const platform::RichText& text, bool selectionOnly);

// Measures page after page into the text block (less the footer reserve when page numbers are
// on) until the text ends or a measurement makes no progress. Drops the cached layout after.
Pagination Paginate(platform::RichText& text, const PageMetrics& metrics, bool selectionOnly,
                    bool pageNumbers, int screenDpiY);

// Told after each page how many characters of how many are paginated; returns false to stop.
using PageProgress = std::function<bool(int done, int total)>;

// The same, reporting to `progress`; nothing when it asked to stop.
std::optional<Pagination> Paginate(platform::RichText& text, const PageMetrics& metrics,
                                   bool selectionOnly, bool pageNumbers, int screenDpiY,
                                   const PageProgress& progress);

}  // namespace credora::preview
