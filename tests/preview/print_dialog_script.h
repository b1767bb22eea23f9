// The scripted user in the print dialog: the file the PDF printer writes, the pages chosen,
// and the Print button.
#pragma once

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <functional>

#include "platform/scripted_user.h"
#include "preview/preview_commands.h"
#include "preview/preview_frame.h"
#include "preview/print_document.h"

namespace credora::preview::fixture {

// Acts in the print dialog as a user does: `choose` sets what the user picks, then the dialog
// is accepted with its Print button, as a click does.
inline platform::WindowScript UsePrintDialog(std::function<void(QPrintDialog&)> choose) {
  return [choose = std::move(choose)](QDialog& window) {
    auto& dialog = dynamic_cast<QPrintDialog&>(window);
    choose(dialog);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    buttons->button(QDialogButtonBox::Ok)->click();
  };
}

inline void PrintTo(QPrintDialog& dialog, const QString& file) {
  auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
  ASSERT_NE(name, nullptr);
  name->setText(file);
}

inline void ChoosePages(QPrintDialog& dialog, int from, int to) {
  auto* range = dialog.findChild<QRadioButton*>(QStringLiteral("printRange"));
  auto* fromBox = dialog.findChild<QSpinBox*>(QStringLiteral("from"));
  auto* toBox = dialog.findChild<QSpinBox*>(QStringLiteral("to"));
  ASSERT_TRUE(range && fromBox && toBox);
  range->setChecked(true);
  fromBox->setValue(from);
  toBox->setValue(to);
}

// Prints all the frame shows with its Print command to `file`, the print dialog accepted as it
// comes; the printing may ask nothing and meet no problem.
inline void PrintAllTo(PreviewFrame& frame, const QString& file) {
  platform::ScriptedUser user;
  user.onWindow(kPrintWindowKey,
                UsePrintDialog([&](QPrintDialog& dialog) { PrintTo(dialog, file); }));
  frame.command(kPrint);
  EXPECT_TRUE(user.messages().empty());
  EXPECT_TRUE(user.problems().empty()) << user.problems().front();
}

}  // namespace credora::preview::fixture
