// A statement's loan source reporting its progress: every so many records, towards the total,
// and stopping the reading when a report asks to stop.
#include "documents/document_progress.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace credora {
namespace {

// A source of `count` loans.
LoanSource Loans(std::uint64_t count) {
  return [count](const LoanVisitor& visit) {
    LoanRecord record{};
    for (std::uint64_t i = 0; i < count; ++i) {
      if (!visit(record)) return;
    }
  };
}

// Keeps every report and answers Stop from the `stopAt`-th report on (0: never).
struct Reports : DocumentProgress {
  explicit Reports(std::size_t stopAtReport) : stopAt(stopAtReport) {}
  bool report(std::uint64_t done, std::uint64_t total) override {
    seen.emplace_back(done, total);
    return stopAt == 0 || seen.size() < stopAt;
  }
  std::size_t stopAt;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> seen;
};

TEST(DocumentProgress, ALoanSourceReportsAsItReadsAndStopsWhenAsked) {
  struct Case {
    const char* name;
    std::uint64_t loans;
    std::size_t stopAtReport;
    std::uint64_t visited;
    std::size_t reports;
  };
  const Case cases[] = {
      {"fewer loans than one report", 1000, 0, 1000, 0},
      {"every report goes on", 5000, 0, 5000, 4},
      {"stop at the second report", 5000, 2, 2 * kLoansPerReport - 1, 2},
      {"stop at the first report", 5000, 1, kLoansPerReport - 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reports reports(c.stopAtReport);
    CurrentProgressScope scope(reports);
    std::uint64_t visited = 0;
    ReportingLoanSource(Loans(c.loans), 5000)([&visited](const LoanRecord&) {
      ++visited;
      return true;
    });
    EXPECT_EQ(visited, c.visited);
    ASSERT_EQ(reports.seen.size(), c.reports);
    for (std::size_t i = 0; i < reports.seen.size(); ++i) {
      EXPECT_EQ(reports.seen[i], std::make_pair((i + 1) * kLoansPerReport, std::uint64_t{5000}));
    }
  }
}

TEST(DocumentProgress, WithoutAProgressNothingStopsAndAVisitorStillEndsTheReading) {
  EXPECT_TRUE(ReportProgress(1, 2));
  std::uint64_t visited = 0;
  ReportingLoanSource(Loans(3000),
                      3000)([&visited](const LoanRecord&) { return ++visited < 2500; });
  EXPECT_EQ(visited, 2500u);

  // A scope hands the slot back: the inner progress is gone after it.
  Reports outer(0);
  CurrentProgressScope outerScope(outer);
  {
    Reports inner(1);
    CurrentProgressScope innerScope(inner);
    EXPECT_FALSE(ReportProgress(1, 2));
  }
  EXPECT_TRUE(ReportProgress(3, 4));
  EXPECT_EQ(outer.seen.size(), 1u);
}

}  // namespace
}  // namespace credora
