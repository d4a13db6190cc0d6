// Under a dark palette (a dark desktop theme) the list's rows keep their pale
// colours, so their names must not take the theme's light text colour, and the
// buttons' dark pictures must not sink into a dark face.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include "filelist/tree.h"
#include "gui/contrast.h"
#include "gui/me_speed_button.h"
#include "list_view_fixture.h"

namespace {

QPalette DarkPalette() {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(53, 53, 53));
  dark.setColor(QPalette::WindowText, Qt::white);
  dark.setColor(QPalette::Base, QColor(42, 42, 42));
  dark.setColor(QPalette::Text, Qt::white);
  dark.setColor(QPalette::Button, QColor(53, 53, 53));
  dark.setColor(QPalette::ButtonText, Qt::white);
  dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
  dark.setColor(QPalette::HighlightedText, Qt::white);
  return dark;
}

// The strongest contrast any pixel of `area` has with `background`: for text,
// the contrast of its strokes.
double StrongestContrast(const QImage& shot, const QRect& area, const QColor& background) {
  double strongest = 1;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      strongest = std::max(strongest, ContrastRatio(shot.pixelColor(x, y), background));
    }
  }
  return strongest;
}

class DarkPaletteTest : public TListViewTest {};

TEST_F(DarkPaletteTest, NamesReadOnEveryRowColour) {
  View.setPalette(DarkPalette());
  LoadCheckedPhotos();
  Window.vst().FullExpand();
  Window.vst().MarkResult(Node("d.txt"), {.Code = ncNew});
  View.SetTreeColor(Port.TreeColor);
  QImage shot = Shot();
  // Folders, a new entry and plain files: each kind of row colour.
  const TTreeNode* rows[] = {Window.vst().GetFirst(), Node("sub"), Node("d.txt"), Node("a.txt"), Node("b.txt")};
  for (const TTreeNode* node : rows) {
    QModelIndex index = View.IndexOf(node);
    QString name = index.data().toString();
    SCOPED_TRACE(name.toStdString());
    QRect row = View.visualRect(index);
    // Right of the name, the row shows its colour only.
    QColor background = shot.pixelColor(row.left() + 400, row.center().y());
    int textLeft = row.left() + View.iconSize().width() + 6;
    QRect text(textLeft, row.top() + 2, QFontMetrics(View.font()).horizontalAdvance(name), row.height() - 4);
    EXPECT_GE(StrongestContrast(shot, text, background), ReadableContrast);
  }
}

TEST(ReadableOnTest, KeepsAReadableColourAndReplacesOneThatVanishes) {
  const QColor pale(0xDF, 0xEF, 0xF7);
  EXPECT_EQ(ReadableOn(pale, Qt::black), QColor(Qt::black)) << "the light palette's text stays as it is";
  EXPECT_EQ(ReadableOn(pale, QColor(0, 0, 128)), QColor(0, 0, 128));
  EXPECT_EQ(ReadableOn(pale, Qt::white), QColor(Qt::black));
  EXPECT_EQ(ReadableOn(QColor(40, 40, 40), QColor(60, 60, 60)), QColor(Qt::white));
  EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21, 1e-9);
}

// A black mark in the middle of a transparent picture, as the buttons' pictures
// are drawn: dark strokes meant for a pale face.
QPixmap BlackMark(qreal) {
  QPixmap strip(4 * 20, 14);
  strip.fill(Qt::transparent);
  QPainter painter(&strip);
  for (int look = 0; look < 4; ++look) painter.fillRect(look * 20 + 6, 4, 8, 6, Qt::black);
  return strip;
}

TEST(PictureButtonTest, APictureStandsOnAPaleFaceWhereTheThemesFaceIsDark) {
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    TMeSpeedButton button(nullptr);
    if (dark) button.setPalette(DarkPalette());
    button.resize(42, 22);
    button.SetGlyph(BlackMark);
    QImage shot = button.grab().toImage();
    // The picture's corner (transparent) and the face beside the picture.
    QColor aroundMark = shot.pixelColor(11 + 1, 4 + 1);
    QColor face = shot.pixelColor(5, 4 + 1);
    EXPECT_GE(ContrastRatio(aroundMark, Qt::black), ReadableContrast);
    if (!dark) {
      EXPECT_EQ(aroundMark, face) << "a light face shows as it always has";
    }
  }
}

}  // namespace
