// The export for spreadsheets: clients.csv, loans.csv and log.csv, each with a header row,
// made from one snapshot of the data files.
#pragma once

#include <cstddef>
#include <string>

#include "store/backup_archive.h"

namespace credora {

inline constexpr const char* kClientsCsv = "clients.csv";
inline constexpr const char* kLoansCsv = "loans.csv";
inline constexpr const char* kLogCsv = "log.csv";

struct ExportTables {
  std::string clients;  // the used run of client slots, as the program lists them
  std::string loans;    // every whole loan record, in the order of issue
  std::string log;      // every line of the event log
  std::size_t clientCount = 0;
  std::size_t loanCount = 0;
  std::size_t logCount = 0;
};

ExportTables MakeExportTables(const Snapshot& snapshot);

// Writes the three files into `folder` (made when missing), each replaced atomically.
bool WriteExport(const ExportTables& tables, const std::string& folder, std::string& error);

}  // namespace credora
