// The cash-flow statement and the account report printed to PDF with amounts up to 99,999.99,
// read back with pdftotext: on the default stops every value stands apart from its neighbour,
// at or after its caption, the foot's colons line up, and the text searches as typed. The PDFs
// are kept for a person to look at (CREDORA_REVIEW_DIR, else /tmp/credora-review).
#include <gtest/gtest.h>

#include <QFile>
#include <QFontInfo>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "convert/text.h"
#include "documents/account_report.h"
#include "documents/cash_flow_statement.h"
#include "documents/document_sink.h"
#include "documents/host/document_host.h"
#include "documents/host/rich_text_sink.h"
#include "platform/rich_text_fonts.h"
#include "preview/pagination.h"
#include "preview/print_document.h"
#include "preview/printer_setup.h"
#include "tests/preview/pdf_reader.h"
#include "tests/support/review_directory.h"
#include "tests/support/sample_records.h"

namespace credora::host_test {
namespace {

using preview::fixture::PdfSheet;
using preview::fixture::PdfWord;

// Values closer than this read as one (a blank of the body face is about 2 pt wide).
constexpr double kLeastGapPoints = 2.0;

// Loans whose figures take every width from a few cents to 99,999.99, on account numbers of
// seven to nine digits (branch numbers of one to three digits) and invoice numbers of one to six.
std::vector<LoanRecord> WideLoans() {
  return {
      test::MakeLoan({"1200009", "7", "20250101", "20260101", "28022026", "", 11, 100, 20,
                      99999.99L, 99999.99L, 50}),
      test::MakeLoan(
          {"12000057", "100", "20250101", "20260101", "01032026", "", 3, 500, 30, 580, 0.5L, 25}),
      test::MakeLoan({"123000057", "123456", "20250101", "20260101", "15012026", "", 7, 900, 25,
                      1000, 12345.67L, 31.5L}),
      test::MakeLoan(
          {"3000001", "45", "20250101", "20260101", "31122025", "", 2, 10, 25, 9.99L, 580, 1}),
      test::MakeLoan({"12000058", "9999", "20250101", "20260101", "28032026", "", 1, 50000, 25,
                      12345.67L, 1000, 1234.5L}),
      test::MakeLoan({"12000059", "12345", "20250101", "20260101", "02022026", "", 5, 60000, 25,
                      0.5L, 99999.99L, 9999.99L}),
  };
}

// The lines of a sheet: words whose tops agree, left to right.
std::vector<std::vector<PdfWord>> LinesOf(const PdfSheet& sheet) {
  std::map<long, std::vector<PdfWord>> byTop;
  for (const PdfWord& word : sheet.words) byTop[std::lround(word.top)].push_back(word);
  std::vector<std::vector<PdfWord>> lines;
  for (auto& [top, words] : byTop) {
    std::sort(words.begin(), words.end(),
              [](const auto& a, const auto& b) { return a.left < b.left; });
    lines.push_back(words);
  }
  return lines;
}

bool IsFigure(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '-';
  });
}

std::string Joined(const std::vector<PdfWord>& line) {
  std::string out;
  for (const PdfWord& word : line) out += (out.empty() ? "" : " ") + word.text;
  return out;
}

// Builds a document the way the host does and prints it on the built-in PDF printer through
// the print path (letter paper, default margins, page numbers on).
std::vector<PdfSheet> PrintToPdf(const DocumentBuilder& build, const char* name,
                                 std::string* text) {
  platform::RichText control;
  PrepareDocumentControl(control);
  RichTextSink sink(control);
  {
    CurrentDocumentScope scope(sink);
    build();
  }
  *text = control.text();

  preview::PrinterSetup setup;
  setup.printer = {platform::PrinterId::Kind::Pdf, {}};
  auto probe = preview::CreatePrinterDC(setup);
  if (!probe) return {};
  preview::TakePaperFromDevice(setup, platform::CapsOf(*probe));
  const preview::PageMetrics metrics = preview::ComputePageMetrics(setup);
  const preview::Pagination pagination = preview::Paginate(control, metrics, false, true, 96);

  const QString file = test::ReviewDirectory() + "/" + name;
  QFile::remove(file);
  auto printer = preview::CreatePrinterDC(setup);
  printer->setOutputFileName(file);
  std::vector<int> pages;
  for (int page = 1; page <= pagination.pageCount; ++page) pages.push_back(page);
  EXPECT_EQ(preview::PrintPages(*printer, control, pagination, metrics, true, pages), 0);
  return preview::fixture::ReadPdf(file);
}

class PrintedColumns : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!preview::fixture::HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
  }
};

TEST_F(PrintedColumns, TheStatementsValuesStandApartUnderTheirCaptions) {
  const BranchRecord branch = test::WorkedBranch();
  const std::vector<LoanRecord> loans = WideLoans();
  std::string text;
  const std::vector<PdfSheet> sheets = PrintToPdf(
      [&] { BuildCashFlowStatement(branch, "20260401", "08:00:00", test::LoansFrom(loans)); },
      "wide-cash-flow.pdf", &text);
  ASSERT_EQ(sheets.size(), 1u);

  std::vector<double> captions;  // left edge of each column's caption
  std::vector<double> colons;    // right edge of each foot figure's colon
  int rows = 0;
  bool profitFound = false;
  for (const std::vector<PdfWord>& line : LinesOf(sheets[0])) {
    SCOPED_TRACE(Joined(line));
    for (const PdfWord& word : line) profitFound = profitFound || word.text == "Profit";
    if (line.front().text == "Account" && captions.empty()) {
      for (const char* caption : {"Account", "Inv", "Balance", "Installment", "Due"}) {
        const auto it = std::find_if(line.begin(), line.end(),
                                     [&](const PdfWord& w) { return w.text == caption; });
        ASSERT_NE(it, line.end()) << caption;
        captions.push_back(it->left);
      }
      continue;
    }
    if (line.size() == 5 &&
        std::all_of(line.begin(), line.end(), [](const PdfWord& w) { return IsFigure(w.text); })) {
      ASSERT_EQ(captions.size(), 5u) << "a row above the captions";
      ++rows;
      for (std::size_t column = 0; column < line.size(); ++column) {
        EXPECT_GE(line[column].left, captions[column] - 0.1) << "column " << column;
        if (column > 0) {
          EXPECT_GE(line[column].left - line[column - 1].right, kLeastGapPoints)
              << line[column - 1].text << " and " << line[column].text;
        }
      }
      continue;
    }
    for (const PdfWord& word : line) {
      if (!word.text.empty() && word.text.back() == ':') colons.push_back(word.right);
    }
  }
  EXPECT_EQ(rows, static_cast<int>(loans.size()));
  ASSERT_EQ(colons.size(), 6u);
  for (double colon : colons) EXPECT_NEAR(colon, colons.front(), 0.2);
  EXPECT_TRUE(profitFound) << "\"Profit\" is not in the extracted text";
  EXPECT_NE(text.find("Profit Projected /Month"), std::string::npos);
}

TEST_F(PrintedColumns, TheAccountReportsValuesStandApartFromTheirLabelsInOneColumn) {
  const BranchRecord branch = test::WorkedBranch();
  AccountRecord client = test::WorkedClient();
  SetFieldText(client.accountNumber, "123000057");
  std::vector<LoanRecord> loans = WideLoans();
  for (LoanRecord& loan : loans) SetFieldText(loan.accountNumber, "123000057");
  SetFieldText(loans[0].lastReceipt, "123456789");
  std::string text;
  const std::vector<PdfSheet> sheets = PrintToPdf(
      [&] { BuildAccountReport(branch, client, "20260401", "08:00:00", test::LoansFrom(loans)); },
      "wide-account-report.pdf", &text);
  ASSERT_FALSE(sheets.empty());

  // Each line of the client part and of a loan block is a label, blank-padded, a tab and the
  // value; the value stands apart from the label, and the values of each column start at one
  // place on every sheet. Longer labels first, so that "Kin1 Tel" is not taken for "Kin1".
  struct Label {
    std::vector<std::string> words;
    bool second;  // the loan block's second column
  };
  const std::vector<Label> labels = {
      {{"ID", "Numb"}, false},     {{"Tel", "num"}, false},    {{"Cell", "num"}, false},
      {{"Card", "no"}, false},     {{"Kin1", "Tel"}, false},   {{"Kin2", "Tel"}, false},
      {{"Invoice", "#"}, false},   {{"Date", "Start"}, false}, {{"Date", "End"}, false},
      {{"L.Receipt", "#"}, false}, {{"Loan", "Amnt"}, false},  {{"Loan", "Rate"}, false},
      {{"Mnths", "Left"}, true},   {{"Due", "Date"}, true},    {{"Balance"}, true},
      {{"Installment"}, true},     {{"Surname"}, false},       {{"Name"}, false},
      {{"Address1"}, false},       {{"Address2"}, false},      {{"Address3"}, false},
      {{"Suburb"}, false},         {{"City"}, false},          {{"Bank"}, false},
      {{"Kin1"}, false},           {{"Kin2"}, false},
  };
  std::vector<double> firstValues, secondValues;
  int loanLines = 0;
  for (const PdfSheet& sheet : sheets) {
    for (const std::vector<PdfWord>& line : LinesOf(sheet)) {
      SCOPED_TRACE(Joined(line));
      const auto label = std::find_if(labels.begin(), labels.end(), [&](const Label& l) {
        if (line.size() < l.words.size()) return false;
        for (std::size_t i = 0; i < l.words.size(); ++i) {
          if (line[i].text != l.words[i]) return false;
        }
        return true;
      });
      if (label == labels.end()) continue;
      if (label->second) ++loanLines;
      const std::size_t valueAt = label->words.size();
      if (line.size() == valueAt) continue;  // an empty field leaves the label alone
      EXPECT_GE(line[valueAt].left - line[valueAt - 1].right, kLeastGapPoints);
      (label->second ? secondValues : firstValues).push_back(line[valueAt].left);
    }
  }
  EXPECT_EQ(loanLines, 4 * static_cast<int>(loans.size()));
  ASSERT_FALSE(firstValues.empty());
  for (double left : firstValues) EXPECT_NEAR(left, firstValues.front(), 3.0);
  for (double left : secondValues) EXPECT_NEAR(left, secondValues.front(), 3.0);
  ASSERT_FALSE(secondValues.empty());
  EXPECT_GT(secondValues.front(), firstValues.front());
}

TEST(DocumentFace, TheDocumentsFaceIsDrawnWithItsInstalledStandIn) {
  // A missing font package would silently fall back to another family with other widths.
  const QFont font = platform::FontForFace("Tahoma", 165);
  EXPECT_EQ(QFontInfo(font).family().toStdString(),
            platform::FamilyForFace("Tahoma").toStdString());
}

}  // namespace
}  // namespace credora::host_test
