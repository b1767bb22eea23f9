// Drawing the preview's pages: the sheets and the text of each page at 100%, stretched to the
// zoom.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "platform/rich_text.h"
#include "preview/page_geometry.h"
#include "preview/pagination.h"

class QPainter;
class QPicture;

namespace credora::preview {

struct PreviewState;

inline constexpr QColor kPrintableBand{240, 240, 240};
inline constexpr QColor kUnprintableBand{224, 224, 224};

// The footer of every page when page numbers are on, with the page and the page count.
QString PageFooterText(int page, int pageCount);

// Draws the sheet of the page in grid cell (column, row): a white text block, the printable
// band around it, the unprintable band outside that, a black frame and a shadow. Returns the
// text block in grid pixels.
QRect DrawPageSheet(QPainter& painter, const PageGrid& grid, int column, int row);

// Draws page `page` (from 1) in twip coordinates, its text block's corner at the origin of the
// painter: the footer at the bottom centre when page numbers are on, and the page's text above
// it. The painter's transformation takes the twips to its device.
void DrawPage(QPainter& painter, platform::RichText& text, const Pagination& pagination, int page,
              const PageMetrics& metrics, bool pageNumbers, int screenDpi);

// Does ahead of time the text work that drawing page `page` on the screen would do first
// (nothing for a page that does not exist).
void PreparePage(platform::RichText& text, const Pagination& pagination, int page,
                 const PageMetrics& metrics, bool pageNumbers, int screenDpi);

// Whether that work is done for the page (true for a page that does not exist).
bool IsPagePrepared(platform::RichText& text, const Pagination& pagination, int page,
                    const PageMetrics& metrics, bool pageNumbers, int screenDpi);

// The same page recorded, to be played back stretched to any size.
void RecordPage(QPicture& picture, platform::RichText& text, const Pagination& pagination, int page,
                const PageMetrics& metrics, bool pageNumbers, int screenDpi);

// Paints the shown pages of the page view. Everything is drawn into an off-screen image of the
// client size and only `invalid` is copied onto the painter, so repainting does not flicker.
// `scroll` is the scroll bars' position. With a budget (milliseconds, 0: none), once the paint
// has spent it, the pages whose text is still to be laid out are shown as bare sheets, so that
// no paint holds the window much longer than the budget; pages laid out already are always
// drawn, and every paint lays out at least one more. Returns whether every shown page was
// drawn whole (else paint again).
bool PaintPages(QPainter& painter, const QRect& invalid, QSize client, QPoint scroll,
                platform::RichText& text, const PreviewState& state, const QColor& background,
                int budget = 0);

// The budget the page view paints with (0, the default: every page whole in one paint). The
// application sets one, so that turning to pages whose text was never laid out shows their
// sheets at once and their text over the next frames.
void SetPaintBudget(int milliseconds);
int PaintBudget();

}  // namespace credora::preview
