// The cash flow statement of 10,000 and of 100,000 active loans, all due: read from a real loan
// file, written by the statement's builder through the control's adapter into a document
// control prepared as the host prepares it, and paginated as the preview paginates it. Reports
// the pages and the peak memory of the process (the larger statement runs second). The last run
// reports its progress as the document host does, to show what the feedback costs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "bench/support/letter_metrics.h"
#include "bench/support/peak_memory.h"
#include "bench/support/sample_files.h"
#include "convert/text.h"
#include "documents/cash_flow_statement.h"
#include "documents/document_progress.h"
#include "documents/host/document_host.h"
#include "documents/host/rich_text_sink.h"
#include "platform/printing.h"
#include "platform/progress_window.h"
#include "preview/pagination.h"
#include "preview/printer_setup.h"
#include "store/data_dir.h"
#include "store/loan_file.h"

namespace credora::bench {
namespace {

// What the document host reports to: the progress window, which appears after half a second.
struct WindowProgress : DocumentProgress {
  explicit WindowProgress(platform::ProgressWindow& progress) : window(progress) {}
  bool report(std::uint64_t done, std::uint64_t total) override { return window.step(done, total); }
  platform::ProgressWindow& window;
};

// range(0) loans; range(1) 1 to report progress as the document host does.
void BM_CashFlowStatementBuiltAndPaginated(benchmark::State& run) {
  const int loans = static_cast<int>(run.range(0));
  const bool withProgress = run.range(1) != 0;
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
    platform::ProgressWindow window(nullptr, "Print Preview", "Document prepare");
    WindowProgress reporting(window);
    LoanSource source = [](const LoanVisitor& visit) { ReadAllLoans(visit); };
    if (withProgress) source = ReportingLoanSource(source, static_cast<std::uint64_t>(loans));
    {
      CurrentDocumentScope current(sink);
      std::optional<CurrentProgressScope> progress;
      if (withProgress) progress.emplace(reporting);
      BuildCashFlowStatement(branch, "20061201", "08:00:00", source);
    }
    const std::optional<preview::Pagination> pagination =
        preview::Paginate(control, metrics, false, true, 96, [&](int done, int total) {
          return !withProgress ||
                 window.step(static_cast<std::uint64_t>(done), static_cast<std::uint64_t>(total));
        });
    pages = pagination ? pagination->pageCount : 0;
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
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->ArgNames({"loans", "progress"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace credora::bench
