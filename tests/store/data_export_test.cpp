// The CSV export read back with an RFC 4180 parser: the records' Latin-1 text as UTF-8, amounts
// with two decimals, ISO dates, and log messages that hold commas themselves.
#include "store/data_export.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <limits>

#include "convert/text.h"
#include "store/csv.h"
#include "store/data_dir.h"
#include "store/records.h"
#include "tests/store/store_fixture.h"
#include "tests/support/sample_records.h"

namespace credora::test {
namespace {

using Table = std::vector<std::vector<std::string>>;

// RFC 4180 as a reader takes it: CRLF rows, fields in quotes may hold commas, quotes (doubled)
// and line breaks. Every row must end with CRLF.
Table ParseCsv(std::string_view text) {
  // Starts with one row of one empty field. A comma opens a new field and each CRLF a new row, so
  // well-formed text leaves one trailing row of one empty field, which the end checks and drops.
  // For example, "a,b\r\n" gives [["a","b"],[""]] and returns [["a","b"]].
  Table rows(1, std::vector<std::string>(1));
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Taken afresh for each character, since emplace_back can move the rows and fields.
    std::string& field = rows.back().back();
    if (quoted) {
      // Inside quotes, a doubled quote stands for one quote character and does not close the
      // field.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      EXPECT_TRUE(field.empty()) << "a quote inside an unquoted field";
      quoted = true;
    } else if (c == ',') {
      rows.back().emplace_back();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      rows.emplace_back(1);
    } else {
      // A bare LF is reported but still kept, so parsing goes on.
      EXPECT_NE(c, '\n') << "a bare line feed outside quotes";
      field += c;
    }
  }
  EXPECT_FALSE(quoted) << "an open quote at the end";
  EXPECT_EQ(rows.back(), std::vector<std::string>(1)) << "the last row lacks its CRLF";
  rows.pop_back();
  return rows;
}

template <typename Record>
std::string FileOf(const std::vector<Record>& records) {
  // The file's bytes are the records' in-memory image, laid end to end.
  return std::string(reinterpret_cast<const char*>(records.data()),
                     records.size() * sizeof(Record));
}

Snapshot SampleData() {
  AccountRecord first = Client("1200001", kIdA, "M\xD6LLER, JR", "Ren\xE9");
  AccountRecord second = Client("1200002", kIdB, "SAYS \"HI\"", "THANDI", "0115550100", true);
  // A CRLF inside a field must come out quoted for the parser to keep it in one field.
  SetFieldText(second.address1, "12 Long Road\r\nFlat 3");
  // The all-zero record is the first unused slot. The export stops there, so afterGap is never
  // written and clientCount is 2.
  AccountRecord unused{};
  AccountRecord afterGap = Client("1200009", kIdC, "HIDDEN");  // beyond the used run
  std::vector<AccountRecord> clients = {first, second, unused, afterGap};

  // The fields follow the loan header's columns. The start and end dates are year first, the due
  // date is day first, and 433.33333 must print as 433.33.
  LoanRecord loan = MakeLoan({"1200001", "100", "20061006", "20070115", "28112006", "", 3, 1000, 30,
                              1300, 433.33333L, 100});
  // 25.125 and 0.125 are exact halves in binary, so they land on 25.12 and 0.12. -0.004 prints
  // without a minus sign, and the damaged end date 2007011X passes through.
  LoanRecord paid = MakeLoan({"1200002", "101", "20061007", "2007011X", "28122006", "96", 0, 250.5L,
                              25.125L, -0.004L, 0, 0.125L});
  std::string loans = FileOf(std::vector<LoanRecord>{loan, paid});
  // These trailing bytes must not be counted as a loan: the test expects two loans.
  loans += std::string(40, '\x7F');  // a torn append

  Snapshot snapshot;
  // Date and time come from the last two comma fields. So the second line keeps "1200001,100,M
  // JONES" as its message, and the fourth, with no stamps, gets an empty date and time.
  snapshot.files = {
      {kLogFile,
       "M JONES,06102006,08:00:01\r\n1200001,100,M JONES,06102006,09:15:00\r\n"
       "Caf\xE9 \"float\",07102006,10:00:00\r\nno stamps here\r\n"},
      {kAccountFile, FileOf(clients)},
      {kLoanFile, loans},
  };
  return snapshot;
}

TEST(DataExport, ClientsReadBackAsTheyAreStoredUpToTheFirstUnusedSlot) {
  const ExportTables tables = MakeExportTables(SampleData());
  const Table rows = ParseCsv(tables.clients);
  // A header row and the two used clients.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(tables.clientCount, 2u);
  EXPECT_EQ(rows[0].front(), "account_number");
  EXPECT_EQ(rows[0].back(), "active_loan");
  for (const auto& row : rows) EXPECT_EQ(row.size(), rows[0].size());
  EXPECT_EQ(rows[1][0], "1200001");
  EXPECT_EQ(rows[1][1], kIdA);
  EXPECT_EQ(rows[1][2], "M\u00D6LLER, JR");  // Latin-1 Ö as UTF-8, the comma kept
  EXPECT_EQ(rows[1][3], "Ren\u00E9");
  EXPECT_EQ(rows[1].back(), "0");
  EXPECT_EQ(rows[2][2], "SAYS \"HI\"");
  EXPECT_EQ(rows[2][4], "12 Long Road\r\nFlat 3");
  EXPECT_EQ(rows[2].back(), "1");
}

TEST(DataExport, LoansCarryIsoDatesAndPlainAmounts) {
  const ExportTables tables = MakeExportTables(SampleData());
  const Table rows = ParseCsv(tables.loans);
  ASSERT_EQ(rows.size(), 3u);  // the torn record is not a loan
  EXPECT_EQ(tables.loanCount, 2u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"account_number", "invoice_number", "start_date",
                                               "end_date", "due_date", "last_receipt",
                                               "months_left", "loan_amount", "rate_percent",
                                               "balance", "installment", "profit_per_month"}));
  EXPECT_EQ(rows[1],
            (std::vector<std::string>{"1200001", "100", "2006-10-06", "2007-01-15", "2006-11-28",
                                      "", "3", "1000.00", "30.00", "1300.00", "433.33", "100.00"}));
  // A damaged end date stays as it is; half a cent goes to the even neighbour.
  EXPECT_EQ(rows[2],
            (std::vector<std::string>{"1200002", "101", "2006-10-07", "2007011X", "2006-12-28",
                                      "96", "0", "250.50", "25.12", "0.00", "0.00", "0.12"}));
}

TEST(DataExport, LogMessagesKeepTheirCommasAndTheStampsComeFromTheEnd) {
  const ExportTables tables = MakeExportTables(SampleData());
  const Table rows = ParseCsv(tables.log);
  EXPECT_EQ(tables.logCount, 4u);
  EXPECT_EQ(rows, (Table{{"message", "date", "time"},
                         {"M JONES", "2006-10-06", "08:00:01"},
                         {"1200001,100,M JONES", "2006-10-06", "09:15:00"},
                         {"Caf\u00E9 \"float\"", "2006-10-07", "10:00:00"},
                         {"no stamps here", "", ""}}));
}

TEST(DataExport, AnEmptyDataFolderGivesTheHeaderRowsOnly) {
  const ExportTables tables = MakeExportTables(Snapshot{});
  EXPECT_EQ(ParseCsv(tables.clients).size(), 1u);
  EXPECT_EQ(ParseCsv(tables.loans).size(), 1u);
  EXPECT_EQ(tables.log, "message,date,time\r\n");
}

TEST(DataExport, PlainAmountsIgnoreTheLocale) {
  struct Case {
    Amount value;
    const char* text;
  };
  // 1e20 must print in full without an exponent, and NaN and infinity print as empty fields.
  const Case cases[] = {
      {0, "0.00"},
      {-0.0L, "0.00"},
      {-0.004L, "0.00"},
      {0.005L, "0.00"},  // 0.5 cent, rounded as the program shows it
      {0.015L, "0.02"},
      {1234.5L, "1234.50"},
      {-3, "-3.00"},
      {0.07L, "0.07"},
      {1e20L, "100000000000000000000.00"},
      {std::numeric_limits<Amount>::quiet_NaN(), ""},
      {std::numeric_limits<Amount>::infinity(), ""},
  };
  // The string setlocale returns may be overwritten by the next call, so it is copied before the
  // locale changes; a null result falls back to C.
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = old ? old : "C";
  // If this locale is not installed, the call fails and the cases run in the current locale.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // where installed: a comma as the decimal point
  for (const Case& c : cases) EXPECT_EQ(PlainAmount(c.value), c.text) << c.text;
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(DataExport, StampsToIsoDates) {
  // Day-first and year-first stamps both become year-month-day. An impossible month, a short stamp
  // or an empty one comes back unchanged.
  EXPECT_EQ(IsoDate("28112006", StampOrder::kDayFirst), "2006-11-28");
  EXPECT_EQ(IsoDate("20061128", StampOrder::kYearFirst), "2006-11-28");
  EXPECT_EQ(IsoDate("20061328", StampOrder::kYearFirst), "20061328");  // no 13th month
  EXPECT_EQ(IsoDate("2811200", StampOrder::kDayFirst), "2811200");
  EXPECT_EQ(IsoDate("", StampOrder::kDayFirst), "");
}

class DataExportFiles : public StoreTest {};

TEST_F(DataExportFiles, TheThreeFilesAreWrittenIntoANewFolderAndReplacedWhole) {
  const std::string folder = path("export/today");
  const ExportTables tables = MakeExportTables(SampleData());
  std::string error;
  ASSERT_TRUE(WriteExport(tables, folder, error)) << error;
  // Writing the empty tables into the same folder must replace each file whole: log.csv drops to
  // its header row, and no other file is left beside the three.
  ASSERT_TRUE(WriteExport(MakeExportTables(Snapshot{}), folder, error)) << error;
  EXPECT_EQ(bytes("export/today/log.csv"), "message,date,time\r\n");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"clients.csv", "loans.csv", "log.csv"}));

  // A plain file named blocked stands where the folder would go, so the write fails and the error
  // names the path.
  writeBytes("blocked", "a file");
  EXPECT_FALSE(WriteExport(tables, path("blocked"), error));
  EXPECT_NE(error.find("blocked"), std::string::npos) << error;
}

}  // namespace
}  // namespace credora::test
