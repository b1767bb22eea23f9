// Building the cash-flow statement of 10,000 active loans and paginating it, with the peak
// memory of the process.
#include <benchmark/benchmark.h>

#include "bench/preview/statement_document.h"
#include "bench/support/peak_memory.h"
#include "preview/pagination.h"

namespace credora::bench {
namespace {

void BM_BuildAndPaginateStatement(benchmark::State& run) {
  const int loans = static_cast<int>(run.range(0));
  int pages = 0;
  for (auto _ : run) {
    platform::RichText text;
    WriteStatement(text, loans);
    const preview::Pagination pagination =
        preview::Paginate(text, LetterMetrics(), false, true, 96);
    pages = pagination.pageCount;
    benchmark::DoNotOptimize(pages);
  }
  run.counters["pages"] = pages;
  run.counters["peak_rss_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_BuildAndPaginateStatement)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PaginateBuiltStatement(benchmark::State& run) {
  platform::RichText text;
  WriteStatement(text, static_cast<int>(run.range(0)));
  for (auto _ : run) {
    const preview::Pagination pagination =
        preview::Paginate(text, LetterMetrics(), false, true, 96);
    benchmark::DoNotOptimize(pagination.pageCount);
  }
}
BENCHMARK(BM_PaginateBuiltStatement)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace credora::bench
