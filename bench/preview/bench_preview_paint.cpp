// One paint of the preview's page view: one page at 100%, and twenty pages at 25%.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "bench/preview/statement_document.h"
#include "preview/page_painter.h"
#include "preview/preview_state.h"

namespace credora::bench {
namespace {

void PaintBenchmark(benchmark::State& run, int zoom, QSize client, int pages) {
  platform::RichText text;
  WriteStatement(text, 1500);
  preview::PreviewState state;
  state.metrics = LetterMetrics();
  state.screenDpi = 96;
  state.zoomPercent = zoom;
  state.zoomPixelsPerInch = preview::ZoomPixelsPerInch(96, zoom);
  state.pagination = preview::Paginate(text, state.metrics, false, true, 96);
  state.firstShownPage = 1;
  state.lastShownPage = preview::VisiblePageCount(state.grid(), client);
  if (state.lastShownPage != pages) {
    run.SkipWithError("the view does not show the intended number of pages");
    return;
  }
  QImage window(client, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : run) {
    QPainter painter(&window);
    preview::PaintPages(painter, window.rect(), client, {}, text, state, QColor(240, 240, 240));
    painter.end();
    benchmark::DoNotOptimize(window.constBits());
  }
  run.counters["pages"] = pages;
}

// The first paint after the document was written: its lines are shaped for the first time.
void BM_FirstPaintTwentyPagesAtQuarterSize(benchmark::State& run) {
  const QSize client(16 + 5 * 220, 4 * 280);
  QImage window(client, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : run) {
    run.PauseTiming();
    platform::RichText text;
    WriteStatement(text, 1500);
    preview::PreviewState state;
    state.metrics = LetterMetrics();
    state.zoomPercent = 25;
    state.zoomPixelsPerInch = preview::ZoomPixelsPerInch(96, 25);
    state.pagination = preview::Paginate(text, state.metrics, false, true, 96);
    state.lastShownPage = preview::VisiblePageCount(state.grid(), client);
    run.ResumeTiming();
    QPainter painter(&window);
    preview::PaintPages(painter, window.rect(), client, {}, text, state, QColor(240, 240, 240));
    painter.end();
    benchmark::DoNotOptimize(window.constBits());
  }
}
BENCHMARK(BM_FirstPaintTwentyPagesAtQuarterSize)->Unit(benchmark::kMillisecond);

void BM_PaintOnePageAtFullSize(benchmark::State& run) {
  PaintBenchmark(run, 100, {900, 1150}, 1);
}
BENCHMARK(BM_PaintOnePageAtFullSize)->Unit(benchmark::kMillisecond);

void BM_PaintTwentyPagesAtQuarterSize(benchmark::State& run) {
  // Cells of 220 x 280 pixels: five columns and four rows.
  PaintBenchmark(run, 25, {16 + 5 * 220, 4 * 280}, 20);
}
BENCHMARK(BM_PaintTwentyPagesAtQuarterSize)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace credora::bench
