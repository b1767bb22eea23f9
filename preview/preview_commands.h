// The preview's commands, shared by its toolbar, its context menu and its accelerators, and
// the tables those are built from.
#pragma once

#include <Qt>
#include <array>

namespace credora::preview {

enum Command : int {
  kPageSetup = 1002,
  kPrint = 1004,
  kClose = 1006,
  kFirstPage = 1012,
  kPreviousPage = 1014,
  kGoToPage = 1015,
  kNextPage = 1016,
  kLastPage = 1018,
  kZoomSubmenu = 1020,  // opens the Zoom submenu; no command of its own
  kSelectionOnly = 1022,
  kPageNumber = 1032,
  kZoom10 = 1100,
  kZoom25 = 1102,
  kZoom50 = 1106,
  kZoom75 = 1108,
  kZoom100 = 1110,
  kZoom150 = 1112,
  kZoom200 = 1114,
  kZoom400 = 1116,
  kZoom500 = 1118,
  kZoomIn = 1200,
  kZoomOut = 1201,
  kWholePage = 1202,
  kSeveralPages = 1204,
};

// Ids of the frame's two bars. The status bar shares its number with the 10% command; it sends
// no commands, so nothing collides.
inline constexpr int kStatusBarId = 1100;
inline constexpr int kToolbarId = 1180;

// The pictures of the preview's image strip, by index.
enum Image : int {
  kImagePrinter = 0,
  kImagePageSetup = 1,
  kImageFirstPage = 2,
  kImagePreviousPage = 3,
  kImageGoToPage = 4,
  kImageNextPage = 5,
  kImageLastPage = 6,
  kImageZoomIn = 7,
  kImageZoomOut = 8,
  kImageClose = 9,
  kImageSelectionOnly = 10,
  kImageZoomSubmenu = 11,
  kImageWholePage = 12,
  kImageSeveralPages = 13,
  kImageBlankPage = 14,
  kImageCount = 15,
};

// The commands that open a window of their own.
inline constexpr std::array<int, 3> kCommandsWithWindows{kPageSetup, kPrint, kGoToPage};

struct ZoomPreset {
  int command;
  int percent;
  const char* text;
};

inline constexpr std::array<ZoomPreset, 9> kZoomPresets{{
    {kZoom10, 10, "10%"},
    {kZoom25, 25, "25%"},
    {kZoom50, 50, "50%"},
    {kZoom75, 75, "75%"},
    {kZoom100, 100, "100%"},
    {kZoom150, 150, "150%"},
    {kZoom200, 200, "200%"},
    {kZoom400, 400, "400%"},
    {kZoom500, 500, "500%"},
}};

// The preset of a command or of a zoom; null when there is none.
const ZoomPreset* PresetOfCommand(int command);
const ZoomPreset* PresetOfPercent(int percent);

enum class ToolKind { Separator, Button, TextButton, CheckTextButton, DropDown };

struct ToolbarEntry {
  int command;  // 0 for a separator
  int image;
  bool enabled;
  ToolKind kind;
  const char* tooltip;  // also the text of a button with text
};

inline constexpr std::array<ToolbarEntry, 19> kToolbarEntries{{
    {kPrint, kImagePrinter, true, ToolKind::TextButton, "Print"},
    {kPageSetup, kImagePageSetup, true, ToolKind::Button, "Page Setup"},
    {0, -1, true, ToolKind::Separator, nullptr},
    {kSelectionOnly, kImageSelectionOnly, false, ToolKind::CheckTextButton, "&Selection Only"},
    {0, -1, true, ToolKind::Separator, nullptr},
    {kFirstPage, kImageFirstPage, false, ToolKind::Button, "&First Page"},
    {kPreviousPage, kImagePreviousPage, false, ToolKind::Button, "&Previous Page"},
    {kGoToPage, kImageGoToPage, false, ToolKind::Button, "&Go to page"},
    {kNextPage, kImageNextPage, false, ToolKind::Button, "&Next Page"},
    {kLastPage, kImageLastPage, false, ToolKind::Button, "&Last Page"},
    {0, -1, true, ToolKind::Separator, nullptr},
    {kZoomIn, kImageZoomIn, true, ToolKind::Button, "Zoom in"},
    {kWholePage, kImageWholePage, true, ToolKind::Button, "Whole page"},
    {kZoomOut, kImageZoomOut, true, ToolKind::Button, "Zoom out"},
    {0, -1, true, ToolKind::Separator, nullptr},
    {kSeveralPages, kImageSeveralPages, true, ToolKind::DropDown, "Several Pages"},
    {0, -1, true, ToolKind::Separator, nullptr},
    {kClose, kImageClose, true, ToolKind::TextButton, "Close"},
    {0, -1, true, ToolKind::Separator, nullptr},
}};

struct MenuEntry {
  int command;  // 0 for a separator
  const char* text;
  bool enabled;
  bool checkable;
};

// The context menu of the page view, by position; the Zoom entry opens the submenu.
inline constexpr std::array<MenuEntry, 10> kMenuEntries{{
    {kFirstPage, "&First Page\tCtrl+Home", false, false},
    {kPreviousPage, "&Previous Page\tPage Up", false, false},
    {kGoToPage, "&Go to page", false, false},
    {kNextPage, "&Next Page\tPage Down", false, false},
    {kLastPage, "&Last Page\tCtrl+End", false, false},
    {0, nullptr, true, false},
    {kZoomSubmenu, "&Zoom", true, false},
    {0, nullptr, true, false},
    {kSelectionOnly, "&Selection Only", false, true},
    {kPageNumber, "Page Number", true, true},
}};

// Menu entries that show a picture of the strip.
struct MenuIcon {
  int command;
  int image;
};
inline constexpr std::array<MenuIcon, 7> kMenuIcons{{
    {kFirstPage, kImageFirstPage},
    {kPreviousPage, kImagePreviousPage},
    {kGoToPage, kImageGoToPage},
    {kNextPage, kImageNextPage},
    {kLastPage, kImageLastPage},
    {kZoomSubmenu, kImageZoomSubmenu},
    {kSelectionOnly, kImageSelectionOnly},
}};

struct Accelerator {
  QKeyCombination key;
  int command;
};

// Escape is deliberately absent: it does not close the preview.
inline constexpr std::array<Accelerator, 6> kAccelerators{{
    {Qt::CTRL | Qt::Key_P, kPrint},
    {Qt::CTRL | Qt::Key_W, kClose},
    {Qt::CTRL | Qt::Key_Home, kFirstPage},
    {Qt::Key_PageUp, kPreviousPage},
    {Qt::Key_PageDown, kNextPage},
    {Qt::CTRL | Qt::Key_End, kLastPage},
}};

}  // namespace credora::preview
