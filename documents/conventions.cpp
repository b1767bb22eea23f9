#include "documents/conventions.h"

#include "convert/text.h"
#include "documents/document_sink.h"

namespace credora {

void SeparatorRule(int tabs) {
  SetFormat(TextFormat::Heading);
  for (int i = 0; i < tabs; ++i) AppendText("\t");
  SetFormat(TextFormat::Body);
}

void DocumentHead(std::string_view title, std::string_view companyName, std::string_view date,
                  std::string_view time) {
  SetFormat(TextFormat::Body);
  AppendText("    ");
  AppendText("    ");
  SetFormat(TextFormat::Title);
  AppendText(title);
  SetFormat(TextFormat::Body);
  AppendText("\r\n\r\n\r\n");
  SetFormat(TextFormat::Heading);
  AppendText(companyName);
  SetFormat(TextFormat::Body);
  AppendText("\r\n\r\n\t\t");
  AppendText(date);
  AppendText("    ");
  AppendText(time);
  AppendText("\r\n");
}

std::string NumberedTitle(std::string_view title, std::string_view number) {
  std::string line(title);
  line += "    ";
  line += number;
  return line;
}

void DebtorHeading() {
  SetFormat(TextFormat::Body);
  AppendText("\r\n\t\t");
  SetFormat(TextFormat::Heading);
  AppendText("Debtor ");
  SetFormat(TextFormat::Body);
  AppendText("\r\n");
}

void DebtorBlock(const BranchRecord& branch, const AccountRecord& account) {
  struct Line {
    std::string_view left;   // the branch's own details
    std::string_view right;  // the client's
  };
  const Line lines[] = {
      {FieldText(branch.address1), FieldText(account.surname)},
      {FieldText(branch.address2), FieldText(account.address1)},
      {FieldText(branch.address3), FieldText(account.suburb)},
      {FieldText(branch.telephone), FieldText(account.city)},
      {FieldText(branch.facsimile), FieldText(account.telephone)},
      {FieldText(branch.companyNumber), FieldText(account.cellNumber)},
  };
  SetFormat(TextFormat::Body);
  for (const Line& line : lines) {
    AppendText(line.left);
    AppendText("\t\t");
    AppendText(line.right);
    AppendText("\r\n");
  }
  AppendText("\t\tAccount # ");
  AppendText(FieldText(account.accountNumber));
  AppendText("\r\n");
}

void ConsultantLine(const BranchRecord& branch) {
  SetFormat(TextFormat::Body);
  AppendText("\r\nConsultant ");
  AppendText(FieldText(branch.shiftConsultant));
  AppendText("\r\n");
}

}  // namespace credora
