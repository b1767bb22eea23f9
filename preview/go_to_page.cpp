/*
 * Builds the Go to page dialog in memory, decides what a typed number means, and runs the dialog
 * modally. On OK the proc reads the page box and passes it, with the preview state, to
 * DecideGoToPage. A wrong number shows an error box and keeps the dialog open; a good one calls
 * the frame through GoToPageActions, then closes the dialog. PreviewFrame::goToPage supplies those
 * actions: First and Last Page go back through the frame's command, and any other page becomes the
 * first shown and repaints.
 */
#include "preview/go_to_page.h"

#include <QWidget>
#include <limits>
#include <string>

#include "convert/text.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "preview/page_view.h"
#include "preview/preview_commands.h"
#include "preview/preview_frame.h"
#include "preview/preview_state.h"

namespace credora::preview {
namespace {

using platform::ItemKind;
using platform::ItemTemplate;

// Control ids follow the template number, 1184 and 1185, and OK and Cancel use the platform's
// standard ids.
constexpr ItemTemplate kItems[] = {
    {kPageGroup, ItemKind::GroupBox, "Enter a number of page", 7, 9, 100, 44},
    {kPageBox, ItemKind::Edit, "", 17, 25, 80, 13, platform::kDigitsOnly | platform::kBordered},
    {platform::kIdOk, ItemKind::DefaultButton, "Go", 118, 12, 56, 16},
    {platform::kIdCancel, ItemKind::Button, "Cancel", 118, 37, 56, 16},
};

constexpr platform::DialogTemplate kTemplate{kGoToPageDialog,
                                             "Go to page",
                                             0,
                                             0,
                                             180,
                                             62,
                                             platform::kCentredDialog | platform::kSizingBorder,
                                             kItems};

// The box gives at most 31 characters, as its 32-byte buffer did.
constexpr std::size_t kPageTextWidth = 32;

// The value is built up in 64 bits and the loop stops as soon as it passes 4294967295. The largest
// value ever multiplied is at most that number, so ×10 + 9 cannot overflow 64 bits. Example:
// "4294967296" fails only at its last digit.
bool FitsIn32Bits(std::string_view digits) {
  std::uint64_t value = 0;
  for (const char c : digits) {
    value = value * 10 + static_cast<unsigned char>(c - '0');
    if (value > std::numeric_limits<std::uint32_t>::max()) return false;
  }
  return true;
}

class GoToPageProc : public platform::DialogProc {
 public:
  explicit GoToPageProc(const GoToPageActions& actions) : actions_(actions) {}

  void init(platform::Dialog& dialog) override {
    // The page box gets the focus as the dialog opens, so typing goes straight into it.
    if (QWidget* box = dialog.control(kPageBox)) box->setFocus();
  }

  void command(platform::Dialog& dialog, int id) override {
    if (id == platform::kIdOk) return go(dialog);
    // Every other id, Cancel included, gets the base class's handling.
    DialogProc::command(dialog, id);
  }

 private:
  void go(platform::Dialog& dialog) {
    const PreviewState& state = State();
    // Reading with a width of 32 passes at most 31 characters to the decision.
    const GoToPageDecision decision = DecideGoToPage(
        dialog.text(kPageBox, kPageTextWidth), state.firstShownPage, state.pagination.pageCount);
    // Stay and the two error choices return without closing, so the user can correct the number.
    // Only the three navigating choices reach close.
    switch (decision.choice) {
      case GoToPageChoice::Stay:
        return;
      case GoToPageChoice::CurrentPage:
        platform::MessageBox(&dialog, kCurrentPageText, kGoToPageErrorCaption, platform::kMbOk);
        return;
      case GoToPageChoice::InvalidPage:
        platform::MessageBox(&dialog, kInvalidPageText, kGoToPageErrorCaption, platform::kMbOk);
        return;
      case GoToPageChoice::FirstPage:
        actions_.sendFrame(kFirstPage);
        break;
      case GoToPageChoice::LastPage:
        actions_.sendFrame(kLastPage);
        break;
      case GoToPageChoice::ShowPage:
        actions_.showFrom(static_cast<int>(decision.page));
        break;
    }
    dialog.close();
  }

  // This is a reference, so the actions given to RunGoToPageDialog must outlive the modal run.
  const GoToPageActions& actions_;
};

}  // namespace

const platform::DialogTemplate& GoToPageTemplate() {
  return kTemplate;
}

GoToPageDecision DecideGoToPage(std::string_view typed, int firstShownPage, int pageCount) {
  // Example with pageCount 5 and firstShownPage 3: "3" gives CurrentPage, "7" InvalidPage, "1"
  // FirstPage, "5" LastPage and "4" ShowPage. The current page is checked before the range and
  // page 1 before the last page, so with a single page, "1" gives FirstPage unless it is already
  // shown.
  if (typed.empty()) return {GoToPageChoice::Stay, 0};
  if (!FitsIn32Bits(typed)) return {GoToPageChoice::InvalidPage, 0};
  // ParseDigits runs only after the fit check, so the value fits in 32 bits.
  const std::uint32_t page = ParseDigits(typed);
  if (page == static_cast<std::uint32_t>(firstShownPage)) {
    return {GoToPageChoice::CurrentPage, page};
  }
  if (page == 0 || page > static_cast<std::uint32_t>(pageCount)) {
    return {GoToPageChoice::InvalidPage, page};
  }
  if (page == 1) return {GoToPageChoice::FirstPage, page};
  if (page == static_cast<std::uint32_t>(pageCount)) return {GoToPageChoice::LastPage, page};
  return {GoToPageChoice::ShowPage, page};
}

void RunGoToPageDialog(QWidget* owner, const GoToPageActions& actions) {
  GoToPageProc proc(actions);
  platform::RunModal(kTemplate, proc, owner);
}

void PreviewFrame::goToPage(int) {
  // The first action sends commands through the frame. The second sets the first shown page,
  // recomputes the shown range and repaints the viewport.
  RunGoToPageDialog(this, {[this](int id) { command(id); },
                           [this](int page) {
                             State().firstShownPage = page;
                             updatePageRange(true);
                             view_->viewport()->update();
                           }});
}

}  // namespace credora::preview
