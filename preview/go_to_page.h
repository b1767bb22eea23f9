// The Go to page dialog of the preview: the user types a page number and the preview shows
// that page first.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/dialog_template.h"

class QWidget;

namespace credora::preview {

// The template is built in memory and has no resource number of its own; 1183 keeps the rule
// that a dialog's controls are numbered from its template number plus one, and is the number
// a test's script acts in it under.
inline constexpr int kGoToPageDialog = 1183;

enum GoToPageControl : int {
  kPageGroup = 1184,
  kPageBox = 1185,
};

inline constexpr const char* kGoToPageErrorCaption = "Error!";
inline constexpr const char* kCurrentPageText = "This is a current page";
inline constexpr const char* kInvalidPageText = "You entered invalid number of the page";

const platform::DialogTemplate& GoToPageTemplate();

// What Go does with the text of the page box.
enum class GoToPageChoice {
  Stay,         // empty box: nothing happens
  CurrentPage,  // the first shown page: "This is a current page", the dialog stays
  InvalidPage,  // 0 or beyond the last page: "You entered invalid number of the page"
  FirstPage,    // page 1: the First Page command
  LastPage,     // the last page: the Last Page command
  ShowPage,     // any other page becomes the first shown
};

struct GoToPageDecision {
  GoToPageChoice choice;
  std::uint32_t page;  // the page typed, for ShowPage
};

// Decides on the digits typed. A number too long for 32 bits is an invalid page, not the
// page its last 32 bits happen to name.
GoToPageDecision DecideGoToPage(std::string_view typed, int firstShownPage, int pageCount);

// What the dialog asks of the preview when the user goes to a page.
struct GoToPageActions {
  std::function<void(int command)> sendFrame;  // First Page or Last Page
  std::function<void(int page)> showFrom;      // the page becomes the first shown
};

// Runs the dialog modally over `owner` (the preview frame) until the user goes to a page or
// closes it. The first shown page and the page count are read from the preview's state.
void RunGoToPageDialog(QWidget* owner, const GoToPageActions& actions);

}  // namespace credora::preview
