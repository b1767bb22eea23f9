// Typed amounts parsed and shown again, as every amount box and document line does.
#include <benchmark/benchmark.h>

#include <string>

#include "convert/amount.h"

namespace {

const char* const kTypical[] = {
    "1500",   "1500.00", "250",     "12.5",  "99999.99", "0.75",      "3450.10",
    "  800",  "-40",     "2.5",     "1e3",   "100",      "12345.678", "6000.5",
    "575.00", "0.01",    "1234567", "49.95", "3",        "20000",
};

void BM_ParseAndFormatAmount(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    credora::Amount value = 0;
    const bool ok = credora::ParseAmount(kTypical[i], value);
    std::string shown = credora::FormatAmount(value);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(shown);
    i = (i + 1) % std::size(kTypical);
  }
  state.SetItemsProcessed(state.iterations());  // one pair per iteration
}
BENCHMARK(BM_ParseAndFormatAmount);

void BM_FormatComputedAmount(benchmark::State& state) {
  // Results of arithmetic: fractions of a cent that must be rounded half to even.
  credora::Amount value = 1150.0L / 6;
  for (auto _ : state) {
    std::string shown = credora::FormatAmount(value);
    benchmark::DoNotOptimize(shown);
    value += 0.37L;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatComputedAmount);

}  // namespace
