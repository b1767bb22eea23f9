// A loan and a payment posted through the real dialogs, recorded for the comparison between
// locales: every text the two dialogs show, the calendar as drawn, the messages, the five
// files and the documents the postings hand over. The amounts are typed with decimals, and
// the payment is typed as the dialog shows the amount due.
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <string>

#include "client_flow.h"
#include "platform/dialog_template.h"
#include "resources/find_template.h"
#include "resources/loan_template.h"
#include "resources/payment_template.h"
#include "store/data_dir.h"
#include "tasks/loan_dialog.h"
#include "tasks/payment_dialog.h"
#include "tests/locale/transcript.h"

namespace credora::test {
namespace {

using namespace resources;
using platform::ScriptContext;

constexpr const char* kAccount = "12000041";

// Every control's text, and each list's rows, as the user sees them now.
void RecordDialog(const std::string& name, ScriptContext& c,
                  const platform::DialogTemplate& dialogTemplate) {
  for (const platform::ItemTemplate& item : dialogTemplate.items) {
    const std::string what = name + " " + std::to_string(item.id);
    if (item.kind == platform::ItemKind::ListView) {
      for (const std::vector<std::string>& row : c.dialog().listRows(item.id)) {
        std::string line;
        for (const std::string& cell : row) line += cell + "|";
        Record(what + " row", line);
      }
    } else {
      Record(what, c.shown(item.id));
    }
  }
}

// A digest of a control as drawn (FNV-1a over its pixels): month and day names included.
std::string PictureDigest(QWidget& control) {
  const QImage image = control.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  std::uint64_t hash = 14695981039346656037ull;
  const auto* bits = image.constBits();
  for (qsizetype i = 0; i < image.sizeInBytes(); ++i) {
    hash = (hash ^ bits[i]) * 1099511628211ull;
  }
  return std::to_string(image.width()) + "x" + std::to_string(image.height()) + " " +
         std::to_string(hash);
}

void RecordFiles(const std::string& when, const ClientFlow& flow) {
  for (const char* file : {kBranchFile, kStockFile, kLoanFile}) {
    Record(when + " " + file, Hex(flow.bytes(file)));
  }
  Record(when + " " + kLogFile, flow.bytes(kLogFile));
  const std::string accounts = flow.bytes(kAccountFile);
  Record(when + " " + kAccountFile + " size", std::to_string(accounts.size()));
  Record(when + " " + kAccountFile + " first record", Hex(accounts.substr(0, 512)));
}

using PostingOutputs = ClientFlow;

TEST_F(PostingOutputs, LoanAndPaymentThroughTheDialogs) {
  startWith(ShiftBranch(), ShiftStock(5000.25L), {});

  addWorkedClient();

  user.answer(platform::kAnswerOk);
  user.on(loan::kDialog, [](ScriptContext& c) {
    c.click(loan::kFindButton);
    c.type(loan::kAmountBox, "1000.50");
    c.type(loan::kRateBox, "27.5");
    c.pickDate(loan::kCalendar, 2007, 1, 15);
    RecordDialog("loan dialog", c, loan::Template());
    Record("loan dialog calendar", PictureDigest(*c.dialog().control(loan::kCalendar)));
    c.click(loan::kInvoiceButton);
    EXPECT_TRUE(c.dialog().ended());
  });
  user.on(find::kDialog, FindBy(kAccount));
  runTask(RunLoanDialog);
  RecordFiles("after the loan", *this);

  user.on(payment::kDialog, [](ScriptContext& c) {
    c.click(payment::kFindButton);
    RecordDialog("payment dialog", c, payment::Template());
    // What the dialog shows as due, typed back as the payment.
    c.type(payment::kPaymentBox, c.shown(payment::kMinimumDueValue));
    c.click(payment::kReceiptButton);
    EXPECT_TRUE(c.dialog().ended());
  });
  user.on(find::kDialog, FindBy(kAccount));
  runTask(RunPaymentDialog);
  RecordFiles("after the payment", *this);

  for (const platform::RecordedMessage& message : user.messages()) {
    Record("message", message.caption + " | " + message.text);
  }
  ASSERT_EQ(documents.size(), 2u);
  for (const HandedDocument& document : documents) Record("document", Compose(document));
}

}  // namespace
}  // namespace credora::test
