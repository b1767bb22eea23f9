// The flat look of popup menus: every entry has a square icon cell at its left holding its
// 16 x 16 picture or its check mark, the entry under the pointer is filled with the highlight
// colour (disabled ones too), disabled entries are embossed, separators are etched lines and
// the accelerator after a tab stands right-aligned. Set on a menu by AttachMenuLook.
#pragma once

#include <QProxyStyle>

class QStyleOptionMenuItem;

namespace credora::menulook {

// The side of the icon cell for a text of height `textHeight` and a picture of height
// `iconHeight` (0 without one): max(textHeight + 7, iconHeight + 4).
int IconCellSide(int textHeight, int iconHeight);

class MenuLookStyle : public QProxyStyle {
 public:
  // The frame around a popup: a raised edge of two lines and one line of the menu colour.
  static constexpr int kPanelWidth = 3;
  // Room every entry of a popup gets beyond its measured width, as the desktop gives
  // owner-drawn entries room for a check mark; the side bar's upright text relies on it.
  static constexpr int kEntryRoom = 12;
  static constexpr int kSeparatorHeight = 6;
  static constexpr int kSeparatorWidth = 8;

  MenuLookStyle();

  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;

 private:
  static QSize measureEntry(const QStyleOptionMenuItem& item);
  static void drawEntry(const QStyleOptionMenuItem& item, QPainter& painter);
  static void drawSeparator(const QStyleOptionMenuItem& item, QPainter& painter);
};

}  // namespace credora::menulook
