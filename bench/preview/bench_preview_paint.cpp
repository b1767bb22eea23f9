// One paint of the preview's page view: one page at 100%, and twenty pages at 25%; and the
// worst frame while paging through a statement of 1,500 pages at 25%: whole paints back to back,
// and with the application's paint budget, back to back and with the window idle for a moment
// between two presses of Next Page.
#include <benchmark/benchmark.h>

#include <time.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "bench/preview/statement_document.h"
#include "preview/page_painter.h"
#include "preview/page_prefetch.h"
#include "preview/preview_state.h"

namespace credora::bench {
namespace {

// Cells of 220 x 280 pixels at 25%: five columns and four rows.
const QSize kTwentyPagesAtQuarterSize(16 + 5 * 220, 4 * 280);
const QSize kOnePageAtFullSize(900, 1150);

// A long statement written into `text` and paginated for Letter, shown from its first page at
// `zoom` in a view of `client`, as the preview window holds it.
preview::PreviewState StatementView(platform::RichText& text, int zoom, QSize client,
                                    int loans = 1500) {
  WriteStatement(text, loans);
  preview::PreviewState state;
  state.metrics = LetterMetrics();
  state.screenDpi = 96;
  state.zoomPercent = zoom;
  state.zoomPixelsPerInch = preview::ZoomPixelsPerInch(96, zoom);
  state.pagination = preview::Paginate(text, state.metrics, false, true, 96);
  state.firstShownPage = 1;
  state.lastShownPage = preview::VisiblePageCount(state.grid(), client);
  return state;
}

bool PaintOnce(QImage& window, platform::RichText& text, const preview::PreviewState& state,
               int budget = 0) {
  QPainter painter(&window);
  const bool whole = preview::PaintPages(painter, window.rect(), window.size(), {}, text, state,
                                         QColor(240, 240, 240), budget);
  painter.end();
  benchmark::DoNotOptimize(window.constBits());
  return whole;
}

// Paints of a document whose pages were drawn before: their lines are shaped already.
void PaintBenchmark(benchmark::State& run, int zoom, QSize client, int pages) {
  platform::RichText text;
  const preview::PreviewState state = StatementView(text, zoom, client);
  if (state.lastShownPage != pages) {
    run.SkipWithError("the view does not show the intended number of pages");
    return;
  }
  QImage window(client, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : run) PaintOnce(window, text, state);
  run.counters["pages"] = pages;
}

// The first paint after the document was written: its lines are shaped for the first time.
void BM_FirstPaintTwentyPagesAtQuarterSize(benchmark::State& run) {
  QImage window(kTwentyPagesAtQuarterSize, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : run) {
    run.PauseTiming();
    platform::RichText text;
    const preview::PreviewState state = StatementView(text, 25, kTwentyPagesAtQuarterSize);
    run.ResumeTiming();
    PaintOnce(window, text, state);
  }
  run.counters["pages"] = 20;
}
BENCHMARK(BM_FirstPaintTwentyPagesAtQuarterSize)->Unit(benchmark::kMillisecond);

void BM_PaintOnePageAtFullSize(benchmark::State& run) {
  PaintBenchmark(run, 100, kOnePageAtFullSize, 1);
}
BENCHMARK(BM_PaintOnePageAtFullSize)->Unit(benchmark::kMillisecond);

void BM_PaintTwentyPagesAtQuarterSize(benchmark::State& run) {
  PaintBenchmark(run, 25, kTwentyPagesAtQuarterSize, 20);
}
BENCHMARK(BM_PaintTwentyPagesAtQuarterSize)->Unit(benchmark::kMillisecond);

double Milliseconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Page Down through the whole statement, a screenful of twenty pages at a time, each frame
// painting pages never drawn before, as the view's paint handler does. Reports the worst frame,
// on the wall clock and in processor time (the difference is the waiting of a busy machine).
// Pages through the statement a screenful at a time, as Next Page does. Between two presses
// the window's event loop runs for `idle` milliseconds (0: the presses follow each other at
// once, as when the key is held down), in which the pages ahead are prepared. With a paint
// budget (as the application sets it), a paint that has spent it leaves the remaining pages as
// sheets and the window paints again at once: each paint is a frame.
void BM_WorstFramePagingThroughStatementAtQuarterSize(benchmark::State& run) {
  constexpr int kLoansForFifteenHundredPages = 103000;
  const int idle = static_cast<int>(run.range(0));
  const int budget = static_cast<int>(run.range(1));
  QImage window(kTwentyPagesAtQuarterSize, QImage::Format_ARGB32_Premultiplied);
  double worstWall = 0;
  double worstCpu = 0;
  double totalWall = 0;
  int frames = 0;
  int pages = 0;
  for (auto _ : run) {
    run.PauseTiming();
    platform::RichText text;
    preview::PreviewState state =
        StatementView(text, 25, kTwentyPagesAtQuarterSize, kLoansForFifteenHundredPages);
    preview::PagePrefetch prefetch(text);
    pages = state.pagination.pageCount;
    const int shown = state.lastShownPage;
    run.ResumeTiming();
    for (state.firstShownPage = 1; state.firstShownPage <= pages; state.firstShownPage += shown) {
      state.lastShownPage = std::min(pages, state.firstShownPage + shown - 1);
      for (bool whole = false; !whole;) {
        const double wall = Milliseconds(CLOCK_MONOTONIC);
        const double cpu = Milliseconds(CLOCK_THREAD_CPUTIME_ID);
        whole = PaintOnce(window, text, state, budget);
        const double frameWall = Milliseconds(CLOCK_MONOTONIC) - wall;
        worstWall = std::max(worstWall, frameWall);
        worstCpu = std::max(worstCpu, Milliseconds(CLOCK_THREAD_CPUTIME_ID) - cpu);
        totalWall += frameWall;
        ++frames;
      }
      if (idle > 0) {
        prefetch.shown(state);
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < idle) QCoreApplication::processEvents(QEventLoop::AllEvents);
      }
    }
  }
  run.counters["pages"] = pages;
  run.counters["frames"] = frames;
  run.counters["worst_frame_ms"] = worstWall;
  run.counters["worst_frame_cpu_ms"] = worstCpu;
  run.counters["mean_frame_ms"] = frames ? totalWall / frames : 0;
}
BENCHMARK(BM_WorstFramePagingThroughStatementAtQuarterSize)
    ->ArgNames({"idle_ms", "budget_ms"})
    ->Args({0, 0})
    ->Args({0, 30})
    ->Args({150, 30})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace credora::bench
