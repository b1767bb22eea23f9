// How a built dialog looks and reads: sizes in dialog units, label colours, pictures combined
// by AND, accessible names and the tab order.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/dialog_font.h"
#include "platform/message_box.h"
#include "platform/message_box_look.h"
#include "platform/scripted_user.h"
#include "test_dialog.h"

namespace credora::platform::test {
namespace {

// Runs the test template as a modal dialog. When the window with kTestTemplateId appears, the
// scripted user hands it to body and then escapes, so RunModal can return and the test ends on its
// own.
void InTestDialog(std::function<void(Dialog&)> body) {
  RecordingProc proc;
  ScriptedUser user;
  user.on(kTestTemplateId, [&](ScriptContext& context) {
    body(context.dialog());
    context.escape();
  });
  RunModal(TestTemplate(), proc);
  // Any problem the scripted user recorded while driving the dialog fails the test, even when
  // every EXPECT inside body passed.
  EXPECT_TRUE(user.problems().empty());
}

TEST(Look, TheDialogFontStandsInForTheTemplateFace) {
  // The face named in the template is resolved to an installed font, so QFontInfo checks the
  // family actually used, not the one requested.
  const QFont font = DialogFont("MS Sans Serif", 8);
  EXPECT_EQ(QFontInfo(font).family(), "DejaVu Sans");
  // Base units come from the resolved font's metrics, so they depend on the installed face rather
  // than the requested size alone.
  const BaseUnits units = MeasureBaseUnits(font);
  // About the size of the face it stands in for (6 x 13): text fits where it was meant to.
  EXPECT_GE(units.x, 6);
  EXPECT_LE(units.x, 7);
  EXPECT_EQ(units.y, 13);
}

TEST(Look, DialogUnitsBecomePixelsFromTheFontsBaseUnits) {
  // Fixed base units keep the expected rectangles independent of any installed font.
  const BaseUnits units{7, 13};
  // Corners round to the nearest pixel, sizes round down, so that boxes of one size in the
  // template are one size on screen wherever they stand.
  const struct {
    int x, y, cx, cy;
    QRect pixels;
  } cases[] = {
      {0, 0, 201, 181, QRect(0, 0, 351, 294)},     {4, 8, 92, 14, QRect(7, 13, 161, 22)},
      {70, 20, 84, 12, QRect(123, 33, 147, 19)},  // 32.5 rounds up
      {70, 34, 84, 12, QRect(123, 55, 147, 19)},  // 55.25: the same height
      {214, 62, 62, 16, QRect(375, 101, 108, 26)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DialogRectToPixels(units, c.x, c.y, c.cx, c.cy), c.pixels) << c.x << "," << c.y;
    // The next control of the template, right below or beside, is never reached into.
    EXPECT_LE(DialogRectToPixels(units, c.x, c.y, c.cx, c.cy).bottom() + 1,
              VerticalPixels(units, c.y + c.cy));
    EXPECT_LE(DialogRectToPixels(units, c.x, c.y, c.cx, c.cy).right() + 1,
              HorizontalPixels(units, c.x + c.cx));
  }
  EXPECT_EQ(HorizontalPixels(units, 2), 4);  // 3.5 rounds up
  // -3.5 becomes -4, so halves round away from zero rather than upward.
  EXPECT_EQ(HorizontalPixels(units, -2), -4);
}

TEST(Look, WindowAndControlsTakeTheirTemplateGeometry) {
  InTestDialog([](Dialog& dialog) {
    const BaseUnits units = MeasureBaseUnits(dialog.window()->font());
    // The window's object name is its template id as text, just as each control's is its item id.
    EXPECT_EQ(dialog.window()->objectName(), "900");
    EXPECT_EQ(dialog.window()->windowTitle(), "Test Dialog");
    // The window size uses the base units of the dialog's own font, so this holds whatever face
    // was resolved.
    EXPECT_EQ(dialog.window()->size(),
              QSize(HorizontalPixels(units, 310), VerticalPixels(units, 175)));
    for (const ItemTemplate& item : TestTemplate().items) {
      QWidget* control = dialog.control(item.id);
      ASSERT_NE(control, nullptr) << item.id;
      EXPECT_EQ(control->objectName(), QString::number(item.id));
      if (item.kind == ItemKind::CheckBox) continue;  // the box sits inside its rectangle
      EXPECT_EQ(control->geometry(), DialogRectToPixels(units, item.x, item.y, item.cx, item.cy))
          << item.id;
    }
  });
}

TEST(Look, ListedLabelsTakeTheirColoursOthersKeepThePlatformLook) {
  InTestDialog([](Dialog& dialog) {
    struct Expected {
      int id;
      QColor text;
      QColor background;
    };
    const Expected coloured[] = {{kNameLabel, QColor(255, 200, 0), QColor(64, 64, 64)},
                                 {kSecretLabel, QColor(0, 0, 255), QColor(192, 192, 192)}};
    // One snapshot serves every label; label geometry is in window coordinates, so its points
    // index the snapshot directly.
    const QImage shot = dialog.window()->grab().toImage();
    for (const Expected& e : coloured) {
      QWidget* label = dialog.control(e.id);
      EXPECT_TRUE(label->autoFillBackground());
      EXPECT_EQ(label->palette().color(QPalette::WindowText), e.text);
      EXPECT_EQ(label->palette().color(QPalette::Window), e.background);
      // The far corner of the label, where no text stands, shows the brush.
      const QPoint corner = label->geometry().bottomRight() - QPoint(1, 1);
      EXPECT_EQ(shot.pixelColor(corner), e.background) << e.id;
    }
    // A label not in the list neither fills its background nor changes its text colour from the
    // window's.
    QWidget* plain = dialog.control(kPlainLabel);
    EXPECT_FALSE(plain->autoFillBackground());
    EXPECT_EQ(plain->palette().color(QPalette::WindowText),
              dialog.window()->palette().color(QPalette::WindowText));
  });
}

TEST(Look, APictureIsCombinedWithTheBackgroundByAnd) {
  // Four stripes: white, black, red and grey, stretched to 40 x 10 pixels.
  QImage picture(4, 1, QImage::Format_Indexed8);
  picture.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(128, 128, 128)});
  // Pixel x takes colour-table index x, so the stripes appear in table order.
  for (int x = 0; x < 4; ++x) picture.setPixel(x, 0, static_cast<uint>(x));
  InTestDialog([&](Dialog& dialog) {
    // 50 pixels from the right edge leaves room for the 40-pixel picture and one sample 5 pixels
    // past its end, still inside the window.
    const QPoint at(dialog.window()->width() - 50, dialog.window()->height() - 14);
    // The background is sampled before the picture is placed, at the very point where the white
    // stripe will lie.
    const QColor background = dialog.window()->grab().toImage().pixelColor(at + QPoint(5, 5));
    // Stretched to 40 pixels, each source pixel becomes a 10-pixel stripe, so x offsets 5, 15, 25
    // and 35 hit the middle of each stripe.
    dialog.setPicture(picture, at.x(), at.y(), 40, 10);
    const QImage shot = dialog.window()->grab().toImage();
    const auto andWith = [&](int r, int g, int b) {
      return QColor(background.red() & r, background.green() & g, background.blue() & b);
    };
    EXPECT_EQ(shot.pixelColor(at + QPoint(5, 5)), background);
    EXPECT_EQ(shot.pixelColor(at + QPoint(15, 5)), QColor(0, 0, 0));
    EXPECT_EQ(shot.pixelColor(at + QPoint(25, 5)), andWith(255, 0, 0));
    // Grey 128 keeps only the top bit of each channel: a background channel of 240 gives 240 & 128
    // = 128.
    EXPECT_EQ(shot.pixelColor(at + QPoint(35, 5)), andWith(128, 128, 128));
    EXPECT_EQ(shot.pixelColor(at + QPoint(45, 5)), background);  // beyond the picture
  });
}

QString AccessibleName(QWidget* widget) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  // A widget without an accessible interface gives an empty name, so the comparison fails instead
  // of dereferencing null.
  return face ? face->text(QAccessible::Name) : QString();
}

TEST(Accessibility, EveryControlIsNamedAndDescribedByItsId) {
  // Some ids expect the same name as another control, so a name is not always the control's own
  // text.
  const std::pair<int, const char*> names[] = {
      {kNameLabel, "Client name"}, {kNameBox, "Client name"}, {kDigitsBox, "Digits"},
      {kSecretBox, "Secret"},      {kAgree, "Agree"},         {kApply, "Apply"},
      {kIdCancel, "Exit"},         {kBrowseBar, "Browse"},    {kHistory, "Browse"},
      {kConsent, kConsentText},    {kPlainLabel, "Plain"},
  };
  InTestDialog([&](Dialog& dialog) {
    for (const auto& [id, name] : names) {
      EXPECT_EQ(AccessibleName(dialog.control(id)), name) << id;
    }
    for (const ItemTemplate& item : TestTemplate().items) {
      EXPECT_EQ(dialog.control(item.id)->accessibleDescription(), QString::number(item.id));
    }
    // The digits label must name the digits box as its buddy, which ties the label to that box.
    auto* label = qobject_cast<QLabel*>(dialog.control(kDigitsLabel));
    EXPECT_EQ(label->buddy(), dialog.control(kDigitsBox));
  });
}

TEST(Accessibility, TheTabOrderFollowsTheTemplate) {
  InTestDialog([](Dialog& dialog) {
    std::vector<int> expected;
    for (const ItemTemplate& item : TestTemplate().items) {
      // The expected order is template order, restricted to controls that accept tab focus.
      if (dialog.control(item.id)->focusPolicy() & Qt::TabFocus) expected.push_back(item.id);
    }
    // At least eight entries, so the test cannot pass on a near-empty list.
    ASSERT_GE(expected.size(), 8u);
    std::vector<int> order;
    QWidget* widget = dialog.control(expected.front());
    do {
      // A widget without the property converts to 0 and is skipped like an untabbable one.
      const int id = widget->property("credoraControlId").toInt();
      if (id != 0 && (widget->focusPolicy() & Qt::TabFocus) &&
          widget->parent() == dialog.window()) {
        order.push_back(id);
      }
      widget = widget->nextInFocusChain();
    } while (widget != dialog.control(expected.front()) && order.size() < 100);
    EXPECT_EQ(order, expected);
  });
}

TEST(Look, AGroupBoxIsAFrameBeneathWhatItSurrounds) {
  InTestDialog([](Dialog& dialog) {
    auto* frame = qobject_cast<QGroupBox*>(dialog.control(kConsentFrame));
    ASSERT_NE(frame, nullptr);
    // Mouse events pass through the frame to the controls it surrounds.
    EXPECT_TRUE(frame->testAttribute(Qt::WA_TransparentForMouseEvents));
    const QObjectList& children = dialog.window()->children();
    // The frame comes earlier among the window's children than the control it surrounds; in Qt a
    // later sibling is drawn on top, so the control stays above the frame.
    EXPECT_LT(children.indexOf(frame), children.indexOf(dialog.control(kConsent)));
  });
}

TEST(Look, AMessageBoxTakesTheDialogFontAndRoomForItsCaption) {
  // A short text, which alone would make a box narrower than its caption.
  struct Seen {
    QFont font;
    QFont textFont;
    int width = 0;
  } seen;
  // The zero-delay timer fires inside the message box's own modal loop, when the box is the active
  // modal widget.
  QTimer::singleShot(0, [&seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seen.font = box->font();
    // If the message box has no label of that name, textFont stays default and the pixel-size
    // check below fails.
    if (auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
      seen.textFont = text->font();
    }
    seen.width = box->width();
    // Pressing Ok ends the box, so MessageBox returns and the checks below read what the slot
    // stored.
    box->button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(MessageBox("Canceled !", kCaption, kMbOk | kMbIconError), kAnswerOk);
  const QFont dialogFont = DialogFont("MS Sans Serif", 8);
  EXPECT_EQ(QFontInfo(seen.font).family(), QFontInfo(dialogFont).family());
  EXPECT_EQ(seen.font.pixelSize(), dialogFont.pixelSize());
  EXPECT_EQ(seen.textFont.pixelSize(), dialogFont.pixelSize());
  // The box is at least as wide as the caption estimate, although its short text alone would make
  // it narrower.
  EXPECT_GE(seen.width, CaptionWidth(QString::fromLatin1(kCaption)));
  // The estimate leaves the caption room beside a title bar's icon and buttons.
  EXPECT_GT(CaptionWidth(QString::fromLatin1(kCaption)),
            QFontMetrics(dialogFont).horizontalAdvance(QString::fromLatin1(kCaption)) + 60);
}

}  // namespace
}  // namespace credora::platform::test
