/*
 * Supplies the constant templates tests open through TestTemplate, InnerTemplate and
 * HiddenTemplate, and the RecordingProc callbacks. Each callback appends one line to calls before
 * running its hook, so a test can compare the whole sequence a dialog produced.
 */
#include "test_dialog.h"

namespace credora::platform::test {
namespace {

// Each entry gives id, kind, text, four placement numbers and optional style flags. The frame
// entry encloses the consent check box's numbers (158..304 around 162..300).
constexpr ItemTemplate kItems[] = {
    {kNameLabel, ItemKind::Label, "Client name", 5, 6, 50, 10},
    {kNameBox, ItemKind::Edit, "", 60, 5, 90, 12, kUpperCase},
    {kDigitsLabel, ItemKind::Label, "Digits", 5, 22, 50, 10},
    {kDigitsBox, ItemKind::Edit, "", 60, 21, 90, 12, kDigitsOnly | kAlignRight},
    {kSecretLabel, ItemKind::Label, "Secret", 5, 38, 50, 10},
    {kSecretBox, ItemKind::Edit, "", 60, 37, 90, 12, kPassword},
    {kAgree, ItemKind::CheckBox, "Agree", 5, 54, 100, 12},
    {kApply, ItemKind::Button, "Apply", 5, 70, 50, 14},
    {kIdCancel, ItemKind::Button, "Exit", 60, 70, 50, 14},
    {kBrowseLabel, ItemKind::Label, "Browse", 5, 90, 50, 10},
    {kBrowseBar, ItemKind::HScrollBar, "", 60, 90, 90, 10},
    {kHistory, ItemKind::ListView, "", 5, 105, 150, 50},
    {kCalendar, ItemKind::MonthCalendar, "", 160, 5, 140, 100},
    {kPlainLabel, ItemKind::Label, "Plain", 160, 110, 50, 10},
    {kConsent, ItemKind::CheckBox, kConsentText, 162, 126, 138, 26, kTextLeft | kMultiLine},
    {kConsentFrame, ItemKind::GroupBox, "", 158, 120, 146, 36},
    {kNote, ItemKind::Label, "", 5, 160, 150, 10, kBordered | kCentred},
};

// Only the name and secret labels have colour entries.
constexpr LabelColour kColours[] = {
    {kNameLabel, 255, 200, 0, LabelBrush::DarkGrey},
    {kSecretLabel, 0, 0, 255, LabelBrush::LightGrey},
};

constexpr DialogTemplate kTemplate{kTestTemplateId, "Test Dialog", 10,      10, 310, 175,
                                   kNoDialogFlags,  kItems,        kColours};

constexpr ItemTemplate kInnerItems[] = {
    {1, ItemKind::Label, "Value", 5, 5, 40, 10},
    {2, ItemKind::Button, "Cancel", 5, 40, 50, 14},
    {951, ItemKind::Edit, "", 50, 5, 60, 12, kUpperCase},
    {952, ItemKind::DefaultButton, "OK", 60, 40, 50, 14},
};
// Ids 951 and 952 are the edit and default button that the nested-dialog test types into and
// clicks.
constexpr DialogTemplate kInner{kInnerTemplateId, "Inner",    0, 0, 120, 60,
                                kCentredDialog,   kInnerItems};

constexpr ItemTemplate kHiddenItems[] = {
    {961, ItemKind::RichEdit, "RichEdit", 4, 3, 148, 19, kMultiLine},
};
// The only template carrying kHiddenDialog | kTopMost.
constexpr DialogTemplate kHidden{kHiddenTemplateId,        "Never seen", 6, 6, 158, 25,
                                 kHiddenDialog | kTopMost, kHiddenItems};

const char* NotifyName(Notify what) {
  switch (what) {
    case Notify::Change:
      return "change";
    case Notify::SetFocus:
      return "focus";
    case Notify::KillFocus:
      return "killfocus";
  }
  // Reached only for a value outside the listed enumerators, which then records as "?".
  return "?";
}

}  // namespace

const DialogTemplate& TestTemplate() {
  return kTemplate;
}
const DialogTemplate& InnerTemplate() {
  return kInner;
}
const DialogTemplate& HiddenTemplate() {
  return kHidden;
}

std::string RequestName(ScrollRequest request) {
  switch (request) {
    case ScrollRequest::LineLeft:
      return "LineLeft";
    case ScrollRequest::LineRight:
      return "LineRight";
    case ScrollRequest::PageLeft:
      return "PageLeft";
    case ScrollRequest::PageRight:
      return "PageRight";
    case ScrollRequest::ThumbTrack:
      return "ThumbTrack";
    case ScrollRequest::ThumbPosition:
      return "ThumbPosition";
    case ScrollRequest::ToLeftEnd:
      return "ToLeftEnd";
    case ScrollRequest::ToRightEnd:
      return "ToRightEnd";
    case ScrollRequest::EndScroll:
      return "EndScroll";
  }
  return "?";
}

void RecordingProc::init(Dialog& dialog) {
  // Recorded before the hook, so "init" precedes any line the hook itself causes.
  calls.push_back("init");
  if (onInit) onInit(dialog);
}

void RecordingProc::command(Dialog& dialog, int id) {
  calls.push_back("command " + std::to_string(id));
  // A hook returning true skips DialogProc::command; otherwise the base handles the id after it
  // has been recorded.
  if (onCommand && onCommand(dialog, id)) return;
  DialogProc::command(dialog, id);
}

void RecordingProc::notify(Dialog& dialog, int id, Notify what) {
  (void)dialog;
  calls.push_back("notify " + std::to_string(id) + " " + NotifyName(what));
}

void RecordingProc::scroll(Dialog& dialog, int id, ScrollRequest request, int trackPosition) {
  calls.push_back("scroll " + std::to_string(id) + " " + RequestName(request) + " " +
                  std::to_string(trackPosition));
  if (onScroll) onScroll(dialog, id, request, trackPosition);
}

void RecordingProc::dateSelected(Dialog& dialog, int id, int year, int month, int day) {
  (void)dialog;
  // Month and day are not zero-padded: 2025, 3, 7 records as "date 113 2025-3-7".
  calls.push_back("date " + std::to_string(id) + " " + std::to_string(year) + "-" +
                  std::to_string(month) + "-" + std::to_string(day));
}

void RecordingProc::closing(Dialog& dialog) {
  (void)dialog;
  calls.push_back("closing");
}

}  // namespace credora::platform::test
