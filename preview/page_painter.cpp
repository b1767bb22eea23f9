#include "preview/page_painter.h"

#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QRegion>

#include "platform/rich_text_fonts.h"
#include "preview/preview_state.h"

namespace credora::preview {

namespace {

constexpr int kFooterHeightTwips = 200;  // 10 point

void FillRegion(QPainter& painter, const QRegion& region, const QColor& colour) {
  for (const QRect& rect : region) painter.fillRect(rect, colour);
}

}  // namespace

QString PageFooterText(int page, int pageCount) {
  return QStringLiteral("-- Page %1 of %2 --").arg(page).arg(pageCount);
}

QRect DrawPageSheet(QPainter& painter, const PageGrid& grid, int column, int row) {
  const SheetRects rects = SheetRectsAt(grid, column, row);
  const QRect sheet = rects.sheet.adjusted(-1, -1, 1, 1);
  const QRect printable = rects.printable.adjusted(-1, -1, 1, 1);
  const QRect textBlock = rects.textBlock.adjusted(-1, -1, 1, 1);

  painter.fillRect(textBlock, Qt::white);
  // With margins inside the unprintable border, the bands cover the text block's edge.
  FillRegion(painter, QRegion(printable).subtracted(textBlock), kPrintableBand);
  FillRegion(painter, QRegion(sheet).subtracted(printable), kUnprintableBand);
  // A one-pixel frame along the inside of the grown sheet.
  painter.fillRect(sheet.x(), sheet.y(), sheet.width(), 1, Qt::black);
  painter.fillRect(sheet.x(), sheet.y() + sheet.height() - 1, sheet.width(), 1, Qt::black);
  painter.fillRect(sheet.x(), sheet.y(), 1, sheet.height(), Qt::black);
  painter.fillRect(sheet.x() + sheet.width() - 1, sheet.y(), 1, sheet.height(), Qt::black);

  // The shadow, right of and below the sheet.
  const int left = rects.sheet.x();
  const int top = rects.sheet.y();
  const int right = left + rects.sheet.width();
  const int bottom = top + rects.sheet.height();
  painter.fillRect(EdgeRect(right + 1, top + 1, right + 3, bottom + 3), Qt::black);
  painter.fillRect(EdgeRect(left + 1, bottom + 1, right + 3, bottom + 3), Qt::black);
  return rects.textBlock;
}

namespace {

// The rectangle a page's text fills: the text block, less the footer's reserve.
platform::TwipRect PageTextRect(const PageMetrics& metrics, bool pageNumbers, int screenDpi) {
  platform::TwipRect rect{0, 0, metrics.textWidth(), metrics.textHeight()};
  if (pageNumbers) rect.bottom -= FooterReserve(screenDpi);
  return rect;
}

}  // namespace

void DrawPage(QPainter& painter, platform::RichText& text, const Pagination& pagination, int page,
              const PageMetrics& metrics, bool pageNumbers, int screenDpi) {
  painter.save();
  painter.setBackgroundMode(Qt::TransparentMode);
  painter.setBackground(Qt::white);
  const platform::TwipRect rect = PageTextRect(metrics, pageNumbers, screenDpi);
  if (pageNumbers) {
    QFont footer = platform::FontForFace("Courier New", kFooterHeightTwips);
    footer.setPixelSize(kFooterHeightTwips);  // the painter's units are twips
    footer.setWeight(QFont::Normal);
    painter.setFont(footer);
    painter.setPen(Qt::black);
    // Bottom centre of the text block.
    const int blockBottom = metrics.textHeight();
    const QRectF box(0, blockBottom - 4 * kFooterHeightTwips, rect.width(), 4 * kFooterHeightTwips);
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextDontClip,
                     PageFooterText(page, pagination.pageCount));
  }
  text.render(painter, pagination.pageRange(page), rect, platform::kTwipsPerInch,
              platform::kTwipsPerInch);
  painter.restore();
}

void PreparePage(platform::RichText& text, const Pagination& pagination, int page,
                 const PageMetrics& metrics, bool pageNumbers, int screenDpi) {
  if (page < 1 || page > pagination.pageCount) return;
  text.prepare(pagination.pageRange(page), PageTextRect(metrics, pageNumbers, screenDpi));
}

bool IsPagePrepared(platform::RichText& text, const Pagination& pagination, int page,
                    const PageMetrics& metrics, bool pageNumbers, int screenDpi) {
  if (page < 1 || page > pagination.pageCount) return true;
  return text.isPrepared(pagination.pageRange(page), PageTextRect(metrics, pageNumbers, screenDpi));
}

void RecordPage(QPicture& picture, platform::RichText& text, const Pagination& pagination, int page,
                const PageMetrics& metrics, bool pageNumbers, int screenDpi) {
  QPainter recorder(&picture);
  DrawPage(recorder, text, pagination, page, metrics, pageNumbers, screenDpi);
}

namespace {
int paintBudget = 0;
}  // namespace

void SetPaintBudget(int milliseconds) {
  paintBudget = std::max(0, milliseconds);
}

int PaintBudget() {
  return paintBudget;
}

bool PaintPages(QPainter& painter, const QRect& invalid, QSize client, QPoint scroll,
                platform::RichText& text, const PreviewState& state, const QColor& background,
                int budget) {
  if (client.isEmpty()) return true;
  QElapsedTimer spent;
  spent.start();
  bool whole = true;
  bool laidOut = false;  // a page's text laid out in this paint
  QImage buffer(client, QImage::Format_ARGB32_Premultiplied);
  QPainter memory(&buffer);
  memory.fillRect(invalid, background);

  const PageGrid grid = state.grid();
  const PageMetrics& m = state.metrics;
  const int columns = ColumnsThatFit(grid, client.width());
  const int rows = RowsThatFit(grid, client.height());
  const int last = std::min(state.lastShownPage, state.pagination.pageCount);
  int column = 0;
  int row = 0;
  for (int page = std::max(1, state.firstShownPage);; ++page) {
    memory.save();
    memory.translate(-scroll);
    const QRect textBlock = DrawPageSheet(memory, grid, column, row);

    bool overBudget = false;
    if (budget > 0 &&
        !IsPagePrepared(text, state.pagination, page, m, state.pageNumbers, state.screenDpi)) {
      overBudget = laidOut && spent.elapsed() >= budget;
      laidOut = laidOut || !overBudget;
    }
    if (overBudget) whole = false;
    if (m.textWidth() > 0 && m.textHeight() > 0 && !overBudget) {
      // The page at 100%, stretched onto the text block at the current zoom. Drawn straight
      // into the buffer: the same pixels as a recording played back, without the recording.
      memory.translate(textBlock.topLeft());
      memory.scale(static_cast<double>(textBlock.width()) / m.textWidth(),
                   static_cast<double>(textBlock.height()) / m.textHeight());
      DrawPage(memory, text, state.pagination, page, m, state.pageNumbers, state.screenDpi);
    }
    memory.restore();

    if (page >= last) break;
    if (++column >= columns) {
      column = 0;
      if (++row >= rows) break;
    }
  }
  memory.end();
  // The layout of the text stays cached for the whole paint and is dropped after it; after a
  // paint that left pages for the next, it stays until they are drawn, or a selection's pages,
  // laid out apart from the text, would be laid out anew each time and never be done.
  if (whole) text.releaseLayout();
  painter.drawImage(invalid.topLeft(), buffer, invalid);
  return whole;
}

}  // namespace credora::preview
