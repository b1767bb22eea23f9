// The cash flow statement of 10,000 and of 100,000 active loans, all due: read from a real loan
// file, written by the statement's builder through the control's adapter into a document
// control prepared as the host prepares it, and paginated as the preview paginates it. Reports
// the pages and the peak memory of the process (the larger statement runs second).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "bench/support/letter_metrics.h"
#include "bench/support/peak_memory.h"
#include "bench/support/sample_files.h"
#include "convert/text.h"
#include "documents/cash_flow_statement.h"
#include "documents/host/document_host.h"
#include "documents/host/rich_text_sink.h"
#include "platform/printing.h"
#include "preview/pagination.h"
#include "preview/printer_setup.h"
#include "store/data_dir.h"
#include "store/loan_file.h"

namespace credora::bench {
namespace {

void BM_CashFlowStatementBuiltAndPaginated(benchmark::State& run) {
  const int loans = static_cast<int>(run.range(0));
  char pattern[] = "/tmp/credora-bench-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) {
    run.SkipWithError("no temporary directory");
    return;
  }
  const std::string directory = pattern;
  WriteSampleLoans(directory + "/" + kLoanFile, static_cast<std::size_t>(loans),
                   static_cast<std::size_t>(loans));
  SetDataDirectory(directory);
  BranchRecord branch;
  std::memset(&branch, 0, sizeof branch);
  SetFieldText(branch.companyName, "Credora Small Loans");
  const preview::PageMetrics metrics = LetterMetrics();

  int pages = 0;
  int characters = 0;
  for (auto _ : run) {
    platform::RichText control;
    PrepareDocumentControl(control);
    RichTextSink sink(control);
    {
      CurrentDocumentScope current(sink);
      BuildCashFlowStatement(branch, "20061201", "08:00:00",
                             [](const LoanVisitor& visit) { ReadAllLoans(visit); });
    }
    const preview::Pagination pagination = preview::Paginate(control, metrics, false, true, 96);
    pages = pagination.pageCount;
    characters = control.textLength();
    benchmark::DoNotOptimize(pages);
  }
  run.counters["pages"] = pages;
  run.counters["characters"] = characters;
  run.counters["peak_rss_MB"] = PeakResidentMegabytes();

  SetDataDirectory("");
  std::filesystem::remove_all(directory);
}
BENCHMARK(BM_CashFlowStatementBuiltAndPaginated)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace credora::bench
