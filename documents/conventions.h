// The text conventions every document shares: the separator rule, the document head and the
// debtor block of the invoice and the receipt.
#pragma once

#include <string>
#include <string_view>

#include "store/records.h"

namespace credora {

// Rule widths in tabs: documents on the host's four stops use six; the two reports on the
// default stops use more, to reach across their wider columns.
constexpr int kRuleTabsHostStops = 6;
constexpr int kRuleTabsAccountReport = 12;
constexpr int kRuleTabsCashFlow = 10;

// n underlined tabs printed as a line from the margin to the n-th tab stop; text after it
// is in body format again (the line end after a rule is written by what follows).
void SeparatorRule(int tabs);

// The block every document begins with: indent, title line, company name, date and time.
// `title` is the whole title line, including a number beside the title where there is one.
void DocumentHead(std::string_view title, std::string_view companyName, std::string_view date,
                  std::string_view time);

// A title followed by the number of the document, four blanks between them.
std::string NumberedTitle(std::string_view title, std::string_view number);

// "Debtor " heading in the client column, on its own line.
void DebtorHeading();

// The branch's details at the left margin and the client's behind two tabs, line by line,
// then the account number in the client column. An empty field leaves its column empty; the
// tabs and line ends are still written, so the other column keeps its place.
void DebtorBlock(const BranchRecord& branch, const AccountRecord& account);

// "\r\n" "Consultant " shift consultant "\r\n"
void ConsultantLine(const BranchRecord& branch);

}  // namespace credora
