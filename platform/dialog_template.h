// Dialog templates as data: what a dialog holds, where, and how each box behaves.
#pragma once

#include <cstdint>
#include <span>

namespace credora::platform {

enum class ItemKind {
  Label,
  Button,
  DefaultButton,
  Edit,
  CheckBox,
  GroupBox,
  HScrollBar,
  ListView,
  MonthCalendar,
  RichEdit,  // the hidden document control of the document host
};

enum ItemStyle : unsigned {
  kNoStyle = 0,
  kUpperCase = 1u << 0,   // typed letters become capitals
  kDigitsOnly = 1u << 1,  // only digits can be typed
  kPassword = 1u << 2,    // characters masked
  kAlignRight = 1u << 3,
  kCentred = 1u << 4,
  kBordered = 1u << 5,
  kMultiLine = 1u << 6,
  kTextLeft = 1u << 7,    // check box with its text on the left
  kShowsValue = 1u << 8,  // a label showing a value, named by the caption beside it
};

enum DialogFlag : unsigned {
  kNoDialogFlags = 0,
  kCentredDialog = 1u << 0,
  kMinMaxBoxes = 1u << 1,
  kSizingBorder = 1u << 2,
  kHiddenDialog = 1u << 3,  // never shown (the document host)
  kTopMost = 1u << 4,
};

enum class LabelBrush { DarkGrey, LightGrey };

// A listed static control is drawn in its text colour on the stock brush; others keep the
// platform's look.
struct LabelColour {
  int id;
  std::uint8_t red, green, blue;
  LabelBrush brush;
};

// Rectangles are in dialog units of the dialog's font.
struct ItemTemplate {
  int id;
  ItemKind kind;
  const char* text;
  int x, y, cx, cy;
  unsigned style = kNoStyle;
  // The item whose text names this one for assistive tools, where no caption stands on its
  // left or above it (0: found by position).
  int namedBy = 0;
};

struct DialogTemplate {
  int id;
  const char* caption;
  int x, y, cx, cy;
  unsigned flags;
  std::span<const ItemTemplate> items;
  std::span<const LabelColour> colours = {};
  const char* fontFace = "MS Sans Serif";
  int pointSize = 8;
};

}  // namespace credora::platform
