// The cash flow statement of 10,000 active loans, all due: read from a real loan file, written
// by the statement's builder through the control's adapter into a document control prepared
// as the host prepares it, and paginated as the preview paginates it. Reports the pages and
// the peak memory of the process.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "convert/amount.h"
#include "convert/text.h"
#include "docs/cash_flow_statement.h"
#include "docs/document_host.h"
#include "docs/rich_text_sink.h"
#include "platform/printing.h"
#include "preview/pagination.h"
#include "preview/printer_setup.h"
#include "store/data_dir.h"
#include "store/loan_file.h"

namespace credora::bench {
namespace {

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// A loan file of `count` active loans, every one due on or before the statement's day.
void WriteLoanFile(const std::string& directory, int count) {
  std::FILE* file = std::fopen((directory + "/TRNSFL.dat").c_str(), "wb");
  if (file == nullptr) return;
  for (int i = 0; i < count; ++i) {
    LoanRecord loan;
    std::memset(&loan, 0, sizeof loan);
    SetFieldText(loan.accountNumber, std::to_string(12000000 + i));
    SetFieldText(loan.invoiceNumber, std::to_string(100 + i));
    SetFieldText(loan.startDate, "20061006");
    SetFieldText(loan.endDate, "20070115");
    SetFieldText(loan.dueDate, i % 2 ? "28112006" : "28102006");
    loan.monthsLeft[0] = 3;
    StoreAmount(loan.loanAmount, 1000 + i % 97);
    StoreAmount(loan.rate, 30);
    StoreAmount(loan.balance, 1300 + i % 97);
    StoreAmount(loan.installment, 433.33L);
    StoreAmount(loan.profitPerMonth, 100);
    loan.lineEnd[0] = '\r';
    loan.lineEnd[1] = '\n';
    std::fwrite(&loan, sizeof loan, 1, file);
  }
  std::fclose(file);
}

preview::PageMetrics LetterMetrics() {
  preview::PrinterSetup setup;
  setup.printer = {platform::PrinterId::Kind::Pdf, {}};
  setup.paperWidth = platform::kPdfPaperWidthThou;
  setup.paperHeight = platform::kPdfPaperHeightThou;
  return preview::ComputePageMetrics(setup);
}

void BM_CashFlowStatementBuiltAndPaginated(benchmark::State& run) {
  const int loans = static_cast<int>(run.range(0));
  char pattern[] = "/tmp/credora-bench-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) {
    run.SkipWithError("no temporary directory");
    return;
  }
  const std::string directory = pattern;
  WriteLoanFile(directory, loans);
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
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace credora::bench

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
