#include "documents/document_progress.h"

#include <utility>

namespace credora {
namespace {

DocumentProgress* current = nullptr;

}  // namespace

bool ReportProgress(std::uint64_t done, std::uint64_t total) {
  return current == nullptr || current->report(done, total);
}

CurrentProgressScope::CurrentProgressScope(DocumentProgress& progress) : previous_(current) {
  current = &progress;
}

CurrentProgressScope::~CurrentProgressScope() {
  current = previous_;
}

LoanSource ReportingLoanSource(LoanSource source, std::uint64_t total) {
  return [source = std::move(source), total](const LoanVisitor& visit) {
    if (!source) return;
    std::uint64_t done = 0;
    source([&](const LoanRecord& record) {
      if (++done % kLoansPerReport == 0 && !ReportProgress(done, total)) return false;
      return visit(record);
    });
  };
}

}  // namespace credora
