// The pictures of menu entries and picker cells: an image list to take them from, and drawing
// one centred in a cell, as it is or in its disabled (shape-only) form.
#pragma once

#include <QIcon>
#include <QImage>
#include <utility>
#include <vector>

class QPainter;
class QPalette;
class QRect;

namespace credora::menulook {

inline constexpr int kIconSize = 16;

// Pictures of one size, by index.
class ImageList {
 public:
  ImageList() = default;
  explicit ImageList(std::vector<QImage> images) : images_(std::move(images)) {}

  int count() const { return static_cast<int>(images_.size()); }
  // The picture at `index` as drawn normally; null when there is none.
  QImage image(int index) const;
  QIcon icon(int index) const;

 private:
  std::vector<QImage> images_;
};

// State bits of a picture drawn by DrawIconCentred.
enum IconState : int {
  kIconNormal = 0,
  kIconDisabled = 1,  // the shape only, in the grey of disabled things
};

// The pixels that come out black when the picture is drawn in two colours on white: every
// pixel whose colour over white is not pure white. Opaque black there, transparent elsewhere.
QImage ShapeOf(const QImage& picture);

// Draws the icon at x = left + round((cell width − icon width) / 2), likewise y, halves to the
// even neighbour. The disabled form paints the shape once in gray text, or, embossed, first in
// the button highlight colour at its place and then in the button shadow one pixel up and left.
void DrawIconCentred(QPainter& painter, const QRect& cell, const QIcon& icon, int state,
                     bool emboss, const QPalette& palette);

}  // namespace credora::menulook
