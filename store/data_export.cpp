#include "store/data_export.h"

#include <cstring>
#include <filesystem>
#include <vector>

#include "convert/amount.h"
#include "convert/text.h"
#include "store/csv.h"
#include "store/data_dir.h"
#include "store/durable_file.h"
#include "store/records.h"

namespace credora {
namespace {

const std::string& FileBytes(const Snapshot& snapshot, const char* name) {
  static const std::string kNone;
  for (const DataFileCopy& file : snapshot.files) {
    if (file.name == name) return file.bytes;
  }
  return kNone;
}

template <std::size_t N>
std::string Text(const char (&field)[N]) {
  return Latin1ToUtf8(FieldText(field));
}

std::string AmountOf(const AmountBytes& stored) {
  return PlainAmount(LoadAmount(stored));
}

std::string Clients(const std::string& bytes, std::size_t& count) {
  std::string csv = CsvRow({"account_number", "id_number", "surname", "name", "address_1",
                            "address_2", "address_3", "suburb", "city", "telephone", "cell_number",
                            "bank", "card_number", "next_of_kin_1", "next_of_kin_1_telephone",
                            "next_of_kin_2", "next_of_kin_2_telephone", "active_loan"});
  // The used run from the first slot, as the program counts it: a partial last slot reads as
  // padded with zeros.
  for (std::size_t at = 0; at < bytes.size(); at += sizeof(AccountRecord)) {
    AccountRecord client{};
    std::memcpy(&client, bytes.data() + at, std::min(sizeof client, bytes.size() - at));
    if (!IsUsed(client)) break;
    csv +=
        CsvRow({Text(client.accountNumber), Text(client.idNumber), Text(client.surname),
                Text(client.clientName), Text(client.address1), Text(client.address2),
                Text(client.address3), Text(client.suburb), Text(client.city),
                Text(client.telephone), Text(client.cellNumber), Text(client.bank),
                Text(client.cardNumber), Text(client.kin1), Text(client.kin1Telephone),
                Text(client.kin2), Text(client.kin2Telephone), client.activeLoan != 0 ? "1" : "0"});
    ++count;
  }
  return csv;
}

std::string Loans(const std::string& bytes, std::size_t& count) {
  std::string csv = CsvRow({"account_number", "invoice_number", "start_date", "end_date",
                            "due_date", "last_receipt", "months_left", "loan_amount",
                            "rate_percent", "balance", "installment", "profit_per_month"});
  // A trailing partial record (a torn append) is not a loan.
  for (std::size_t at = 0; at + sizeof(LoanRecord) <= bytes.size(); at += sizeof(LoanRecord)) {
    LoanRecord loan{};
    std::memcpy(&loan, bytes.data() + at, sizeof loan);
    csv +=
        CsvRow({Text(loan.accountNumber), Text(loan.invoiceNumber),
                IsoDate(FieldText(loan.startDate), StampOrder::kYearFirst),
                IsoDate(FieldText(loan.endDate), StampOrder::kYearFirst),
                IsoDate(FieldText(loan.dueDate), StampOrder::kDayFirst), Text(loan.lastReceipt),
                std::to_string(MonthsLeft(loan)), AmountOf(loan.loanAmount), AmountOf(loan.rate),
                AmountOf(loan.balance), AmountOf(loan.installment), AmountOf(loan.profitPerMonth)});
    ++count;
  }
  return csv;
}

// "message,ddMMyyyy,HH:mm:ss": the message may hold commas itself, so the date and the time are
// the last two fields. A line without them is kept whole as its message.
std::string Log(std::string_view bytes, std::size_t& count) {
  std::string csv = CsvRow({"message", "date", "time"});
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty()) continue;
    std::string_view message = line;
    std::string date;
    std::string time;
    const std::size_t lastComma = line.rfind(',');
    const std::size_t dateComma = lastComma == std::string_view::npos || lastComma == 0
                                      ? std::string_view::npos
                                      : line.rfind(',', lastComma - 1);
    if (dateComma != std::string_view::npos) {
      message = line.substr(0, dateComma);
      date = IsoDate(line.substr(dateComma + 1, lastComma - dateComma - 1), StampOrder::kDayFirst);
      time = Latin1ToUtf8(line.substr(lastComma + 1));
    }
    csv += CsvRow({Latin1ToUtf8(message), date, time});
    ++count;
  }
  return csv;
}

}  // namespace

ExportTables MakeExportTables(const Snapshot& snapshot) {
  ExportTables tables;
  tables.clients = Clients(FileBytes(snapshot, kAccountFile), tables.clientCount);
  tables.loans = Loans(FileBytes(snapshot, kLoanFile), tables.loanCount);
  tables.log = Log(FileBytes(snapshot, kLogFile), tables.logCount);
  return tables;
}

bool WriteExport(const ExportTables& tables, const std::string& folder, std::string& error) {
  std::error_code failed;
  std::filesystem::create_directories(folder, failed);
  if (failed) {
    error = "cannot make the folder " + folder + ": " + failed.message();
    return false;
  }
  const std::pair<const char*, const std::string*> files[] = {
      {kClientsCsv, &tables.clients}, {kLoansCsv, &tables.loans}, {kLogCsv, &tables.log}};
  for (const auto& [name, content] : files) {
    if (!ReplaceWholeFile(folder + "/" + name, *content, error)) return false;
  }
  return true;
}

}  // namespace credora
