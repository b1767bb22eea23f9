/*
 * Implements the flat look as a proxy style over the current one. pixelMetric and styleHint set
 * the frame, zero margins and menu behaviour. sizeFromContents hands menu entries to measureEntry,
 * and drawControl sends separators to drawSeparator and normal, default and submenu entries to
 * drawEntry. Measuring and drawing share IconCellSide, Split and kTextFlags, so the size an entry
 * is given matches where its cell, text and arrow are drawn. Colours come from SysColour over the
 * item's palette and edges from DrawEdge.
 */
#include "menulook/menu_look_style.h"

#include <QPainter>
#include <QStyleOption>
#include <algorithm>

#include "menulook/colours.h"
#include "menulook/edges.h"
#include "menulook/icons.h"

namespace credora::menulook {

namespace {

// How an entry is drawn: grayed entries (hovered or not), the hovered entry, the others.
enum DrawState { kGrayed = 1, kSelected = 2, kPlain = 3 };

// Used both to measure and to draw a label, so the measured width is the drawn one.
constexpr int kTextFlags =
    Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic | Qt::TextDontClip;

// A rectangle from its edges, right and bottom exclusive.
QRect EdgeRect(int left, int top, int right, int bottom) {
  // For example, EdgeRect(2, 0, 10, 5) is 8 wide and 5 high.
  return QRect(left, top, right - left, bottom - top);
}

int IconHeight(const QStyleOptionMenuItem& item) {
  // Without a picture the cell side depends on the text height alone.
  if (item.icon.isNull()) return 0;
  // The size is asked at 16 x 16, so a larger picture counts as at most 16 high.
  return item.icon.actualSize(QSize(kIconSize, kIconSize)).height();
}

// The part before the first tab, and the accelerator text after it.
struct SplitText {
  QString label;
  QString accelerator;
  bool hasTab;
};

SplitText Split(const QString& text) {
  // Only the first tab splits: "Open\tCtrl+O\tx" gives the label "Open" and the accelerator
  // "Ctrl+O\tx".
  const qsizetype tab = text.indexOf(u'\t');
  if (tab < 0) return {text, {}, false};
  return {text.left(tab), text.mid(tab + 1), true};
}

// A check mark seven pixels square: a stroke three pixels high going down two columns and up
// four.
void DrawCheckMark(QPainter& painter, const QRect& cell, const QColor& colour) {
  // Integer halving: a cell 22 wide puts the mark 7 pixels in.
  const int left = cell.left() + (cell.width() - 7) / 2;
  const int top = cell.top() + (cell.height() - 7) / 2;
  for (int column = 0; column < 7; ++column) {
    // Columns 0 to 6 start at rows 2, 3, 4, 3, 2, 1, 0; each column is 3 high, so the stroke
    // bottoms out at rows 4 to 6 in column 2.
    const int offset = column <= 2 ? 2 + column : 6 - column;
    painter.fillRect(left + column, top + offset, 1, 3, colour);
  }
}

// A round bullet six pixels across, for radio entries.
void DrawBullet(QPainter& painter, const QRect& cell, const QColor& colour) {
  const int left = cell.left() + (cell.width() - 6) / 2;
  const int top = cell.top() + (cell.height() - 6) / 2;
  // A 4 x 6 and a 6 x 4 rectangle overlap into a 6 x 6 square with its four corner pixels left
  // out.
  painter.fillRect(left + 1, top, 4, 6, colour);
  painter.fillRect(left, top + 1, 6, 4, colour);
}

// The cell of a checked entry without a picture: a sunken cell with the mark.
void DrawCheckGlyph(QPainter& painter, const QRect& cell, int state, bool radio,
                    const QPalette& palette) {
  QColor colour = Qt::black;
  const QRect inside = cell.adjusted(1, 1, -1, -1);
  // The hovered cell gets the menu colour and only the inner sunken edge on its left and top; the
  // other states get the outer sunken edge on all sides.
  switch (state) {
    case kGrayed:
      colour = SysColour(SystemColour::GrayText, palette);
      DrawEdge(painter, cell, kSunkenOuter, kAllSides, palette);
      break;
    case kSelected:
      painter.fillRect(inside, SysColour(SystemColour::Menu, palette));
      DrawEdge(painter, cell, kSunkenInner, kLeftSide | kTopSide, palette);
      break;
    default: {
      const QColor menu = SysColour(SystemColour::Menu, palette);
      // On a screen of fewer than 8 bits per pixel the plain menu colour is used instead of the
      // lightened one.
      painter.fillRect(inside, ScreenDepth() < 8 ? menu : LightenColour(96, menu));
      DrawEdge(painter, cell, kSunkenOuter, kAllSides, palette);
      break;
    }
  }
  if (radio) {
    DrawBullet(painter, cell, colour);
  } else {
    DrawCheckMark(painter, cell, colour);
  }
}

// The cell of a checked entry with a picture: the picture in a sunken cell.
void DrawCheckedIconCell(QPainter& painter, const QRect& cell, int state, const QPalette& palette) {
  const QRect inside = cell.adjusted(1, 1, -1, -1);
  const QColor menu = SysColour(SystemColour::Menu, palette);
  switch (state) {
    case kGrayed:
      DrawEdge(painter, cell, kSunkenOuter, kAllSides, palette);
      break;
    case kSelected:
      painter.fillRect(inside, menu);
      DrawEdge(painter, cell, kSunkenInner, kLeftSide | kTopSide, palette);
      break;
    default:
      painter.fillRect(inside, LightenColour(96, menu));
      DrawEdge(painter, cell, kSunkenOuter, kAllSides, palette);
      break;
  }
}

void DrawLabel(QPainter& painter, const QRect& rect, const SplitText& text, const QColor& colour) {
  painter.setPen(colour);
  painter.drawText(rect, Qt::AlignLeft | kTextFlags, text.label);
  // The accelerator shares the label's rectangle but is aligned to its right edge.
  if (text.hasTab) painter.drawText(rect, Qt::AlignRight | kTextFlags, text.accelerator);
}

// The arrow of an entry that opens a submenu, in the room right of the text.
void DrawSubmenuArrow(QPainter& painter, const QRect& entry, int side, const QColor& colour) {
  // With side 20, room is 15 and the arrow starts 10 pixels before the entry's right edge, its
  // four columns 7, 5, 3 and 1 high, each one pixel lower, pointing right.
  const int room = side / 2 + 5;
  const int left = entry.left() + entry.width() - room + (room - 4) / 2;
  const int top = entry.top() + (entry.height() - 7) / 2;
  for (int column = 0; column < 4; ++column) {
    painter.fillRect(left + column, top + column, 1, 7 - 2 * column, colour);
  }
}

}  // namespace

int IconCellSide(int textHeight, int iconHeight) {
  // Text 13 high with no picture gives 20; with a 16-high picture also 20; text 8 high with that
  // picture gives max(15, 20) = 20.
  return std::max(textHeight + 7, iconHeight + 4);
}

MenuLookStyle::MenuLookStyle() = default;

int MenuLookStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                               const QWidget* widget) const {
  switch (metric) {
    case PM_MenuPanelWidth:
      // LookMenu reads this metric to place its side bar inside the frame.
      return kPanelWidth;
    case PM_MenuHMargin:
    case PM_MenuVMargin:
      // With no margins, the entries start at the frame plus the menu's contents margin.
      return 0;
    case PM_SmallIconSize:
      return kIconSize;
    default:
      return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

int MenuLookStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                             QStyleHintReturn* returnData) const {
  switch (hint) {
    case SH_Menu_AllowActiveAndDisabled:  // a disabled entry is highlighted like any other
    case SH_Menu_MouseTracking:
    case SH_UnderlineShortcut:
      return 1;
    // Flashing a chosen entry, fading out, scroll arrows and section headers are all turned off.
    case SH_Menu_FlashTriggeredItem:
    case SH_Menu_FadeOutOnHide:
    case SH_Menu_Scrollable:
    case SH_Menu_SupportsSections:
      return 0;
    default:
      return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
}

QSize MenuLookStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                      const QSize& size, const QWidget* widget) const {
  if (type == CT_MenuItem) {
    if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
      // The size Qt proposes is ignored; the entry gets only its own measure.
      return measureEntry(*item);
    }
  }
  return QProxyStyle::sizeFromContents(type, option, size, widget);
}

QSize MenuLookStyle::measureEntry(const QStyleOptionMenuItem& item) {
  if (item.menuItemType == QStyleOptionMenuItem::Separator) {
    // 8 + 12 = 20 wide and 6 high, whatever the font.
    return {kSeparatorWidth + kEntryRoom, kSeparatorHeight};
  }
  const SplitText text = Split(item.text);
  // Only the label is measured; the accelerator's width is left to the menu.
  const int width = item.fontMetrics.boundingRect(QRect(), kTextFlags, text.label).width();
  const int side = IconCellSide(item.fontMetrics.height(), IconHeight(item));
  // The menu adds the widest accelerator text to every entry itself.
  const int tabRoom = text.hasTab ? side / 2 + 15 : 0;
  // For example, a label 40 wide with side 20 and a tab: 40 + 20 + 10 + 25 + 12 = 107 wide, 22
  // high.
  return {width + side + 10 + tabRoom + kEntryRoom, side + 2};
}

void MenuLookStyle::drawControl(ControlElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
  switch (element) {
    case CE_MenuItem:
      if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
        // Saved and restored so the pen and font set while drawing do not reach the next element.
        painter->save();
        if (item->menuItemType == QStyleOptionMenuItem::Separator) {
          drawSeparator(*item, *painter);
        } else if (item->menuItemType == QStyleOptionMenuItem::Normal ||
                   item->menuItemType == QStyleOptionMenuItem::DefaultItem ||
                   item->menuItemType == QStyleOptionMenuItem::SubMenu) {
          drawEntry(*item, *painter);
        } else {
          // Any other entry kind, such as a tear-off or scroller, is only filled with the menu
          // colour.
          painter->fillRect(item->rect, SysColour(SystemColour::Menu, item->palette));
        }
        painter->restore();
        return;
      }
      // An option that is not a menu item falls through to the base style.
      break;
    case CE_MenuEmptyArea:
      painter->fillRect(option->rect, SysColour(SystemColour::Menu, option->palette));
      return;
    default:
      break;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

void MenuLookStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
  switch (element) {
    case PE_PanelMenu:
      painter->fillRect(option->rect, SysColour(SystemColour::Menu, option->palette));
      return;
    case PE_FrameMenu: {
      // The raised outer and inner edges are two lines; DrawEdge's result is the area inside them,
      // and one line of menu colour around that makes the three pixels of kPanelWidth.
      const QRect inside =
          DrawEdge(*painter, option->rect, kRaisedOuter | kRaisedInner, kAllSides, option->palette);
      const QColor menu = SysColour(SystemColour::Menu, option->palette);
      painter->fillRect(inside.left(), inside.top(), inside.width(), 1, menu);
      // QRect's bottom() and right() are the last row and column, so these lines lie on the area's
      // own edges.
      painter->fillRect(inside.left(), inside.bottom(), inside.width(), 1, menu);
      painter->fillRect(inside.left(), inside.top(), 1, inside.height(), menu);
      painter->fillRect(inside.right(), inside.top(), 1, inside.height(), menu);
      return;
    }
    default:
      QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
}

void MenuLookStyle::drawEntry(const QStyleOptionMenuItem& item, QPainter& painter) {
  const QPalette& palette = item.palette;
  const bool grayed = !(item.state & State_Enabled);
  const bool selected = (item.state & State_Selected) != 0;
  const bool checked = item.checkType != QStyleOptionMenuItem::NotCheckable && item.checked;
  const bool hasIcon = !item.icon.isNull();
  const QRect whole = item.rect;
  // The drawn part is one pixel shorter at top and bottom, so neighbouring highlights keep a
  // menu-coloured gap.
  const QRect rect = whole.adjusted(0, 1, 0, -1);
  const int side = IconCellSide(item.fontMetrics.height(), IconHeight(item));

  const QColor highlight = SysColour(SystemColour::Highlight, palette);
  const QColor grayText = SysColour(SystemColour::GrayText, palette);
  QColor textColour = grayed ? grayText : SysColour(SystemColour::MenuText, palette);
  // A hovered grayed entry must stay readable on the highlight.
  if (grayed && selected && grayText == highlight) {
    // The gray text would vanish on the highlight: it is lightened, and if that still yields the
    // same gray, darkened instead.
    textColour = LightenColour(96, highlight);
    if (textColour == grayText) textColour = DarkenColour(96, textColour);
  }

  painter.fillRect(whole, SysColour(SystemColour::Menu, palette));
  if (selected) {
    // The icon cell keeps its own look beside the highlight.
    QRect fill = rect;
    // The highlight starts one pixel right of the icon cell, so the cell and its edges stay on the
    // menu colour.
    if (hasIcon || checked) fill.setLeft(rect.left() + side + 1);
    painter.fillRect(fill, highlight);
    // A hovered grayed entry keeps its gray, or the adjusted colour from above.
    if (!grayed) textColour = SysColour(SystemColour::HighlightText, palette);
  }
  // Grayed takes precedence over hovered, so a hovered disabled entry's cell is drawn as grayed.
  const int state = grayed ? kGrayed : selected ? kSelected : kPlain;

  const QRect cell(rect.left(), rect.top(), side, rect.height());
  if (checked && !hasIcon) {
    DrawCheckGlyph(painter, cell, state, item.checkType == QStyleOptionMenuItem::Exclusive,
                   palette);
  } else if (hasIcon) {
    // An unchecked picture gets a raised edge only while hovered; otherwise it stands on the bare
    // menu colour.
    if (checked) {
      DrawCheckedIconCell(painter, cell, state, palette);
    } else if (selected) {
      DrawEdge(painter, cell, kRaisedInner, kAllSides, palette);
    }
    // The picture is embossed in its disabled form only for grayed entries; hovered or not makes
    // no difference here.
    DrawIconCentred(painter, cell, item.icon, state == kGrayed ? kIconDisabled : kIconNormal, true,
                    palette);
  }

  const SplitText text = Split(item.text);
  // The text starts 6 pixels right of the cell and stops side / 2 + 5 from the right, the room the
  // submenu arrow uses; with side 20 that is 26 from the left and 15 from the right.
  const QRect textRect =
      EdgeRect(rect.left() + side + 6, rect.top(), whole.left() + whole.width() - (side / 2 + 5),
               rect.top() + rect.height());
  painter.setFont(item.font);
  // An empty label without a tab draws nothing.
  if (!text.label.isEmpty() || text.hasTab) {
    if (grayed && !selected) {
      // Embossed: the highlight colour one pixel down and right first, then the shadow colour over
      // it in place.
      DrawLabel(painter, textRect.translated(1, 1), text,
                SysColour(SystemColour::ButtonHighlight, palette));
      DrawLabel(painter, textRect, text, SysColour(SystemColour::ButtonShadow, palette));
    } else {
      DrawLabel(painter, textRect, text, textColour);
    }
  }
  if (item.menuItemType == QStyleOptionMenuItem::SubMenu) {
    DrawSubmenuArrow(
        painter, whole, side,
        grayed && !selected ? SysColour(SystemColour::ButtonShadow, palette) : textColour);
  }
}

void MenuLookStyle::drawSeparator(const QStyleOptionMenuItem& item, QPainter& painter) {
  const QPalette& palette = item.palette;
  const QRect whole = item.rect;
  // The cell side of the menu's entries: those with a picture decide when there are any.
  const int side = IconCellSide(item.fontMetrics.height(), item.maxIconWidth > 0 ? kIconSize : 0);
  painter.fillRect(whole, SysColour(SystemColour::Menu, palette));
  // The line is 2 rows high just above the middle: an entry 6 high puts it at rows 2 and 3.
  const int top = whole.top() + whole.height() / 2 - 1;
  // With side 20 the line is inset 11 pixels from each end.
  const QRect line = EdgeRect(whole.left() + side / 2 + 1, top,
                              whole.left() + whole.width() - (side / 2 + 1), top + 2);
  painter.fillRect(line, SysColour(SystemColour::ButtonHighlight, palette));
  // The shadow covers the top row one pixel short, leaving the highlight along the bottom and in
  // the last column, which makes the etched look.
  painter.fillRect(line.adjusted(0, 0, -1, -1), SysColour(SystemColour::ButtonShadow, palette));
}

}  // namespace credora::menulook
