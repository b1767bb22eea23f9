// Printing from the preview to the built-in PDF printer, read back with pdftotext: which
// sheets come out, what each holds and where, and the print dialog's offer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <functional>
#include <sstream>

#include "platform/message_box.h"
#include "platform/scripted_user.h"
#include "preview/page_view.h"
#include "preview/preview_commands.h"
#include "preview/print_document.h"
#include "tests/preview/document_fixture.h"
#include "tests/preview/frame_fixture.h"
#include "tests/preview/pdf_reader.h"
#include "tests/preview/print_dialog_script.h"

namespace credora::preview {
namespace {

TEST(PagesToPrint, TheDialogsChoiceWithinTheCurrentPagination) {
  using Range = QAbstractPrintDialog::PrintRange;
  struct Case {
    const char* what;
    Range range;
    int from, to;
    const char* listed;
    int count;
    std::vector<int> pages;
  };
  const Case cases[] = {
      {"all pages", Range::AllPages, 2, 3, "2-3", 5, {1, 2, 3, 4, 5}},
      {"selection prints the current pagination", Range::Selection, 1, 5, "", 2, {1, 2}},
      {"a range", Range::PageRange, 2, 3, "2-3", 5, {2, 3}},
      {"a range beyond the current page count", Range::PageRange, 2, 5, "2-5", 2, {2}},
      {"a range wholly beyond it", Range::PageRange, 3, 5, "3-5", 2, {}},
      {"listed pages with a gap", Range::PageRange, 1, 4, "1,3-4", 5, {1, 3, 4}},
      {"no list", Range::PageRange, 2, 4, "", 5, {2, 3, 4}},
      {"a from page of 0 starts at 1", Range::PageRange, 0, 2, "", 5, {1, 2}},
      {"one page", Range::AllPages, 1, 1, "", 1, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PagesToPrint(c.range, c.from, c.to,
                           QPageRanges::fromString(QString::fromLatin1(c.listed)), c.count),
              c.pages);
  }
}

void Press(QWidget* target, QKeyCombination key) {
  QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key.key(), key.keyboardModifiers());
  QApplication::sendEvent(target, &release);
}

class PrintDocumentTest : public fixture::FrameTest {
 protected:
  void SetUp() override {
    if (!fixture::HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    FrameTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
  }

  std::unique_ptr<PreviewFrame> OpenFivePages() {
    fixture::WriteRows(text_, 300);
    auto frame = open(text_);
    show(*frame, QSize(1100, 1300), kZoom100);
    EXPECT_EQ(State().pagination.pageCount, 5);
    return frame;
  }

  QString File(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

  platform::RichText text_;
  QTemporaryDir dir_;
};

TEST_F(PrintDocumentTest, PagesTwoToThreeOfFivePrintTwoSheetsWithTheirFooters) {
  auto frame = OpenFivePages();
  frame->command(kNextPage);
  const PreviewState before = State();
  const QString file = File("two-three.pdf");
  platform::ScriptedUser& user = scriptedUser();
  int offeredMin = 0, offeredMax = 0;
  user.onWindow(kPrintWindowKey, fixture::UsePrintDialog([&](QPrintDialog& dialog) {
                  offeredMin = dialog.minPage();
                  offeredMax = dialog.maxPage();
                  EXPECT_EQ(dialog.parentWidget(), frame.get());
                  // Without a selection in the document the dialog offers none.
                  EXPECT_FALSE(dialog.testOption(QAbstractPrintDialog::PrintSelection));
                  EXPECT_EQ(dialog.printRange(), QAbstractPrintDialog::AllPages);
                  EXPECT_EQ(dialog.printer()->docName().toStdString(), "Print document");
                  fixture::PrintTo(dialog, file);
                  fixture::ChoosePages(dialog, 2, 3);
                }));
  frame->command(kPrint);
  EXPECT_EQ(offeredMin, 1);
  EXPECT_EQ(offeredMax, 5);

  const std::vector<fixture::PdfSheet> sheets = fixture::ReadPdf(file);
  ASSERT_EQ(sheets.size(), 2u);
  const PageMetrics& m = State().metrics;
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const int page = i + 2;
    const fixture::SheetText sheet = fixture::Split(sheets[i], m);
    EXPECT_EQ(sheet.footer, "-- Page " + std::to_string(page) + " of 5 --");
    EXPECT_EQ(sheet.body, fixture::WordsOf(text_, State().pagination.pageRange(page)));
    // On paper the footer stands at the bottom centre of the printable area, a quarter inch
    // inside the sheet's edges, below the bottom margin; the text starts at the margins,
    // counted from the printable area's corner.
    const double left = sheet.footerWords.front().left;
    const double right = sheet.footerWords.back().right;
    EXPECT_NEAR((left + right) / 2, sheets[i].width / 2, 3.0);
    EXPECT_NEAR(sheet.footerWords.front().bottom, sheets[i].height - 18.0, 4.0);
    double textLeft = sheets[i].width, textTop = sheets[i].height;
    for (const fixture::PdfWord& word : sheets[i].words) {
      textLeft = std::min(textLeft, word.left);
      textTop = std::min(textTop, word.top);
    }
    EXPECT_NEAR(textLeft, (m.nL + m.mL) / 20.0, 2.0);
    EXPECT_GE(textTop, (m.nT + m.mT) / 20.0 - 1.0);
    EXPECT_LT(textTop, (m.nT + m.mT) / 20.0 + 14.0);
  }

  // The preview is as it was; the file chosen is the next print's default.
  EXPECT_EQ(State().pagination.pageStarts, before.pagination.pageStarts);
  EXPECT_EQ(State().firstShownPage, 2);
  EXPECT_EQ(State().zoomPercent, 100);
  EXPECT_EQ(State().printer.printer.kind, platform::PrinterId::Kind::Pdf);
  EXPECT_EQ(State().printer.printer.outputFile, file.toStdString());
  EXPECT_TRUE(user.messages().empty());
}

TEST_F(PrintDocumentTest, AToPageBeyondTheSelectionsPagesPrintsUpToItsLastPage) {
  fixture::WriteRows(text_, 300);
  // A selection of about two pages' rows: the preview shows only those.
  text_.setSelection(3000, 7500);
  auto frame = open(text_);
  ASSERT_TRUE(State().selectionOnly);
  const int selectionPages = State().pagination.pageCount;
  ASSERT_EQ(selectionPages, 2);
  const QString file = File("selection.pdf");
  platform::ScriptedUser& user = scriptedUser();
  user.onWindow(kPrintWindowKey, fixture::UsePrintDialog([&](QPrintDialog& dialog) {
                  // The dialog counts the whole document's pages and starts on Selection.
                  EXPECT_EQ(dialog.maxPage(), 5);
                  EXPECT_TRUE(dialog.testOption(QAbstractPrintDialog::PrintSelection));
                  EXPECT_EQ(dialog.printRange(), QAbstractPrintDialog::Selection);
                  fixture::PrintTo(dialog, file);
                  fixture::ChoosePages(dialog, 2, 5);
                }));
  frame->command(kPrint);
  const std::vector<fixture::PdfSheet> sheets = fixture::ReadPdf(file);
  ASSERT_EQ(sheets.size(), 1u);
  const fixture::SheetText sheet = fixture::Split(sheets[0], State().metrics);
  EXPECT_EQ(sheet.footer, "-- Page 2 of 2 --");
  EXPECT_EQ(sheet.body, fixture::WordsOf(text_, State().pagination.pageRange(2)));
  EXPECT_EQ(State().pagination.pageCount, selectionPages);

  // All pages with Selection Only on prints the selection's pages: the preview decides.
  const QString all = File("selection-all.pdf");
  user.onWindow(kPrintWindowKey, fixture::UsePrintDialog([&](QPrintDialog& dialog) {
                  fixture::PrintTo(dialog, all);
                  dialog.findChild<QRadioButton*>(QStringLiteral("printAll"))->setChecked(true);
                }));
  frame->command(kPrint);
  EXPECT_EQ(fixture::ReadPdf(all).size(), 2u);
}

TEST_F(PrintDocumentTest, WithoutPageNumbersEachSheetHoldsThePreviewsPageAndNoFooter) {
  auto frame = OpenFivePages();
  frame->command(kPageNumber);  // off: each page holds more text
  ASSERT_FALSE(State().pageNumbers);
  const int count = State().pagination.pageCount;
  const QString file = File("no-numbers.pdf");
  platform::ScriptedUser& user = scriptedUser();
  user.onWindow(kPrintWindowKey, fixture::UsePrintDialog([&](QPrintDialog& dialog) {
                  EXPECT_EQ(dialog.maxPage(), count);
                  fixture::PrintTo(dialog, file);
                }));
  Press(frame.get(), Qt::CTRL | Qt::Key_P);
  const std::vector<fixture::PdfSheet> sheets = fixture::ReadPdf(file);
  ASSERT_EQ(static_cast<int>(sheets.size()), count);
  for (int page = 1; page <= count; ++page) {
    SCOPED_TRACE(page);
    const fixture::SheetText sheet = fixture::Split(sheets[page - 1], State().metrics);
    EXPECT_EQ(sheet.footer, "");
    EXPECT_EQ(sheet.body, fixture::WordsOf(text_, State().pagination.pageRange(page)));
  }
  EXPECT_EQ(user.pendingScripts(), 0);
}

TEST_F(PrintDocumentTest, TheDefaultFileIsPrintDocumentInTheWorkingDirectory) {
  auto frame = OpenFivePages();
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir_.path()));
  platform::ScriptedUser& user = scriptedUser();
  QString offered;
  user.onWindow(kPrintWindowKey, fixture::UsePrintDialog([&](QPrintDialog& dialog) {
                  offered = dialog.findChild<QLineEdit*>(QStringLiteral("filename"))->text();
                  fixture::ChoosePages(dialog, 5, 5);
                }));
  frame->command(kPrint);
  QDir::setCurrent(previous);
  EXPECT_EQ(offered, dir_.filePath(QStringLiteral("Print document.pdf")));
  const std::vector<fixture::PdfSheet> sheets = fixture::ReadPdf(offered);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(fixture::Split(sheets[0], State().metrics).footer, "-- Page 5 of 5 --");
}

TEST_F(PrintDocumentTest, CancellingPrintsNothing) {
  auto frame = OpenFivePages();
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir_.path()));
  platform::ScriptedUser& user = scriptedUser();
  user.onWindow(kPrintWindowKey, [](QDialog& dialog) {
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
  });
  frame->command(kPrint);
  QDir::setCurrent(previous);
  EXPECT_TRUE(QDir(dir_.path()).isEmpty());
  EXPECT_TRUE(user.messages().empty());
  EXPECT_EQ(user.pendingScripts(), 0);
}

TEST_F(PrintDocumentTest, AJobThatCannotBeginIsToldWithItsErrorCode) {
  auto frame = OpenFivePages();
  const QString unwritable = File("no-such-folder/out.pdf");
  platform::ScriptedUser& user = scriptedUser();
  // The dialog itself refuses such a file; a printer that fails when the job begins is
  // stood for by handing the printer that file behind the dialog's back.
  user.onWindow(kPrintWindowKey, [&](QDialog& window) {
    auto& dialog = dynamic_cast<QPrintDialog&>(window);
    dialog.printer()->setOutputFileName(unwritable);
    dialog.done(QDialog::Accepted);
  });
  frame->command(kPrint);
  ASSERT_EQ(user.messages().size(), 1u);
  const platform::RecordedMessage& message = user.messages().front();
  EXPECT_EQ(message.text, "Print Error " + std::to_string(ENOENT));
  EXPECT_EQ(message.caption, "Print document");
  EXPECT_EQ(message.style, platform::kMbOk | platform::kMbIconWarning);
  EXPECT_FALSE(QFile::exists(unwritable));
  EXPECT_EQ(State().pagination.pageCount, 5);
}

}  // namespace
}  // namespace credora::preview
