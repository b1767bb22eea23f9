// Small documents in the formats the application's documents use.
#pragma once

#include <string>

#include "platform/rich_text.h"
#include "preview/printer_setup.h"

namespace credora::preview::fixture {

inline const platform::CharFormat kTitle{"Tahoma", 270, true, true, 1};
inline const platform::CharFormat kHeading{"Tahoma", 180, true, true, 1};
inline const platform::CharFormat kBody{"Tahoma", 165, true, false, 1};

// A statement head and `rows` rows of a cash-flow statement, one line each.
inline void WriteRows(platform::RichText& text, int rows) {
  text.setTabStops({});
  text.setCharFormat(kBody);
  text.appendText("        ");
  text.setCharFormat(kTitle);
  text.appendText("Cash Flow Statement / Due Check Sheet");
  text.setCharFormat(kBody);
  text.appendText("\r\n");
  for (int row = 0; row < rows; ++row) {
    text.appendText("00" + std::to_string(1000 + row) + "\t" + std::to_string(500 + row) +
                    "\t 1200.00\t 100.00\t28022025\r\n");
  }
}

// Letter paper with the default margins, as the built-in PDF printer has it.
inline PageMetrics LetterMetrics() {
  PrinterSetup setup;
  setup.printer = {platform::PrinterId::Kind::Pdf, {}};
  setup.paperWidth = 8500;
  setup.paperHeight = 11000;
  return ComputePageMetrics(setup);
}

}  // namespace credora::preview::fixture
