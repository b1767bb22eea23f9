// A cash-flow statement of many active loans, written as its builder writes it: one call per
// field, in the documents' formats, with the default tab stops and rules of ten tabs.
#pragma once

#include <string>

#include "bench/support/letter_metrics.h"
#include "platform/rich_text.h"

namespace credora::bench {

inline const platform::CharFormat kTitle{"Tahoma", 270, true, true, 1};
inline const platform::CharFormat kHeading{"Tahoma", 180, true, true, 1};
inline const platform::CharFormat kBody{"Tahoma", 165, true, false, 1};

inline void Rule(platform::RichText& text) {
  text.setCharFormat(kHeading);
  for (int i = 0; i < 10; ++i) text.appendText("\t");
  text.setCharFormat(kBody);
}

inline void WriteStatement(platform::RichText& text, int loans) {
  text.setTabStops({});
  text.setCharFormat(kBody);
  text.appendText("    ");
  text.appendText("    ");
  text.setCharFormat(kTitle);
  text.appendText("Cash Flow Statement / Due Check Sheet");
  text.setCharFormat(kBody);
  text.appendText("\r\n\r\n\r\n");
  text.setCharFormat(kHeading);
  text.appendText("Northern Branch Finance");
  text.setCharFormat(kBody);
  text.appendText("\r\n\r\n\t\t20250228    09:15:00\r\n\r\n\r\n");
  text.appendText("Account # \tInv #\tBalance\tInstallment\tDue Date\r\n");
  Rule(text);
  text.appendText("\r\n");
  for (int loan = 0; loan < loans; ++loan) {
    text.appendText(std::to_string(10000000 + loan));
    text.appendText("\t");
    text.appendText(std::to_string(500000 + loan));
    text.appendText("\t");
    text.appendText(" 1234.56");
    text.appendText("\t");
    text.appendText(" 102.88");
    text.appendText("\t");
    text.appendText("28022025");
    text.appendText("\r\n");
  }
  text.appendText("\r\n");
  text.appendText("Number of Due Accounts\t: \t" + std::to_string(loans) + "\r\n");
  Rule(text);
  text.appendText("\r\n\r\n");
  text.appendText("Total Amount on Loan\t:\t 12345678.90");
}

}  // namespace credora::bench
