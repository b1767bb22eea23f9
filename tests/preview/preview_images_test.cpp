// The preview's pictures and its accelerator keys.
#include <gtest/gtest.h>

#include <QKeySequence>
#include <set>

#include "preview/accelerator_hook.h"
#include "preview/preview_commands.h"
#include "preview/preview_images.h"

namespace credora::preview {
namespace {

// Each picture is the 16-pixel cell at x = index × 16 of the 240 by 16 strip. On the strip,
// cleared pixels carry kTransparentColour, while PreviewImage gives the same picture with alpha 0
// there, so the two counts must match cell by cell.
TEST(PreviewImages, FifteenDistinctPicturesOnALightGreyStrip) {
  const QImage strip = PreviewImageStrip();
  EXPECT_EQ(strip.size(), QSize(240, 16));
  std::set<QByteArray> seen;
  for (int index = 0; index < kImageCount; ++index) {
    SCOPED_TRACE(index);
    const QImage cell = strip.copy(index * 16, 0, 16, 16);
    int transparent = 0;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) transparent += QColor(cell.pixel(x, y)) == kTransparentColour;
    }
    EXPECT_GT(transparent, 0);
    // Fewer than 240 of the 256 pixels being transparent means that at least 17 pixels of the cell
    // are painted.
    EXPECT_LT(transparent, 256 - 16);  // something is drawn

    const QImage image = PreviewImage(index);
    EXPECT_EQ(image.size(), QSize(16, 16));
    int clear = 0;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) clear += qAlpha(image.pixel(x, y)) == 0;
    }
    // Every strip pixel in the key colour must come out fully transparent in the single picture,
    // and no other pixel may.
    EXPECT_EQ(clear, transparent);
    // The raw bytes of each picture go into a set, which merges equal pictures, so the size check
    // below passes only if no two pictures are the same.
    seen.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()),
                           static_cast<qsizetype>(image.sizeInBytes())));
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kImageCount));
}

// The hook maps six commands from seven key combinations, since Page Down counts with or without
// the keypad modifier. Every other combination gives 0, including Escape, plain Home, End and W,
// Ctrl+Shift+W and Alt+Page Down.
TEST(PreviewAccelerators, SixKeysAndNoOthers) {
  struct Case {
    QKeyCombination key;
    int command;
  };
  const Case cases[] = {
      {Qt::CTRL | Qt::Key_P, kPrint},
      {Qt::CTRL | Qt::Key_W, kClose},
      {Qt::CTRL | Qt::Key_Home, kFirstPage},
      {QKeyCombination(Qt::Key_PageUp), kPreviousPage},
      {QKeyCombination(Qt::Key_PageDown), kNextPage},
      {Qt::CTRL | Qt::Key_End, kLastPage},
      {Qt::KeypadModifier | Qt::Key_PageDown, kNextPage},
      {QKeyCombination(Qt::Key_Escape), 0},
      {QKeyCombination(Qt::Key_Home), 0},
      {QKeyCombination(Qt::Key_End), 0},
      {QKeyCombination(Qt::Key_W), 0},
      {Qt::CTRL | Qt::SHIFT | Qt::Key_W, 0},
      {Qt::ALT | Qt::Key_PageDown, 0},
  };
  for (const Case& c : cases) {
    // The trace prints the combination in readable form, such as Ctrl+P, so a failing case can be
    // named.
    SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
    EXPECT_EQ(AcceleratorHook::commandOfKey(c.key), c.command);
  }
}

}  // namespace
}  // namespace credora::preview
