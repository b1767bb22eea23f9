// How far the building of a long document has come, and whether to go on. The host that
// composes a document installs a progress for the time of one build; builders, and the record
// sources they read, report through it. Without one, reports go nowhere and no build stops
// early.
#pragma once

#include <cstdint>

#include "documents/document_builder.h"

namespace credora {

class DocumentProgress {
 public:
  virtual ~DocumentProgress() = default;
  // `done` of `total` steps (a total of 0: not known). False once the user has asked to stop:
  // the build then ends as soon as it can, and its document is not shown.
  virtual bool report(std::uint64_t done, std::uint64_t total) = 0;
};

// Reports to the current progress; true (go on) when there is none.
bool ReportProgress(std::uint64_t done, std::uint64_t total);

// Makes `progress` the current progress for one scope and restores the previous one after it.
class CurrentProgressScope {
 public:
  explicit CurrentProgressScope(DocumentProgress& progress);
  ~CurrentProgressScope();
  CurrentProgressScope(const CurrentProgressScope&) = delete;
  CurrentProgressScope& operator=(const CurrentProgressScope&) = delete;

 private:
  DocumentProgress* previous_;
};

// Records read between two reports of a reporting loan source.
inline constexpr std::uint64_t kLoansPerReport = 1024;

// `source` reporting its records read, out of `total`, every kLoansPerReport records; once a
// report asks to stop, the reading ends there.
LoanSource ReportingLoanSource(LoanSource source, std::uint64_t total);

}  // namespace credora
