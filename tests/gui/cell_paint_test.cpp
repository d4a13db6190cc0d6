/*
 * Each test paints one list row into an image and samples single pixels for the tint, progress
 * bar, grid lines and result glyph. The before-cell pass runs for both columns first, then the
 * after-cell pass for both. Bar pixels are compared with the progress picture of TListPictures
 * rather than with fixed colours. A second fixture runs the same rules through the real view.
 */
#include "gui/cell_paint.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QImage>
#include <QPainter>

#include "gui/list_pictures.h"
#include "gui/node_text.h"
#include "list_view_fixture.h"

namespace {

// Every painted row is filled with this colour first, so a pixel that still has it was left
// untouched by both passes.
const QColor Background(255, 255, 255);
const QColor Grey(213, 213, 213);
constexpr int RowHeight = 18;
constexpr int FrameWidth = 615;

// One row of the list painted the way the view paints it: both cells under
// the content, then both over it; column 0 at 0..519, column 1 at 520..617.
class CellPaintTest : public ::testing::Test {
 protected:
  QImage PaintRow(const TFileNode& record, TRowLook look, std::int64_t progress = -1) {
    look.Progress = progress;
    QImage row(640, RowHeight, QImage::Format_RGB32);
    row.fill(Background);
    QPainter canvas(&row);
    const QRect cells[] = {{0, 0, 520, RowHeight}, {520, 0, 98, RowHeight}};
    for (int column = 0; column < 2; ++column)
      vstBeforeCellPaint(canvas, record, look, column, cells[column], Pictures);
    // The after pass is not given the look and so cannot paint the bar. Running it only after both
    // before passes keeps lines drawn over column 0, such as the column line at x 518, from being
    // covered by the bar's part in column 1.
    for (int column = 0; column < 2; ++column) vstAfterCellPaint(canvas, record, column, cells[column], Pictures);
    return row;
  }
  static TFileNode File(std::int64_t size, NodeCheck code = ncWait) {
    TFileNode record;
    record.Layout = nlTree;
    record.IsFile = 1;
    record.Size = size;
    record.CheckCode = code;
    return record;
  }
  static TFileNode Folder(NodeCheck code = ncNone) {
    TFileNode record;
    record.Layout = nlTree;
    record.Size = -1;
    record.CheckCode = code;
    return record;
  }
  // Painted x is one ahead of picture x because the bar starts at x 1: BarAt(0) is compared with
  // pixel 1, and BarAt(307) with pixel 308.
  QColor BarAt(int pictureX) const { return Pictures.Progress().toImage().pixelColor(pictureX, 8); }

  const TListPictures Pictures{1};
  TRowLook Look{false, false, vkCalc, FrameWidth};
};

TEST_F(CellPaintTest, RowsAreTintedByCurrentNodeFolderAndKind) {
  struct {
    TFileNode Record;
    bool Current;
    VSTKind Kind;
    QColor Tint;
  } const cases[] = {
      {Folder(), false, vkCalc, QColor(207, 225, 239)},        {Folder(), false, vkblank, QColor(207, 225, 239)},
      {Folder(ncMiss), false, vkCheck, QColor(230, 255, 170)}, {File(10), true, vkCalc, QColor(255, 249, 176)},
      {Folder(), true, vkCheck, QColor(255, 249, 176)},        {File(10), false, vkCheck, Background},
  };
  for (const auto& c : cases) {
    TRowLook look = Look;
    look.IsCurrent = c.Current;
    look.Kind = c.Kind;
    QImage row = PaintRow(c.Record, look);
    EXPECT_EQ(row.pixelColor(100, 8), c.Tint) << "kind " << int(c.Kind) << " current " << c.Current;
    EXPECT_EQ(row.pixelColor(530, 1), c.Tint) << "column 1";
  }
}

TEST_F(CellPaintTest, TheBarGrowsWithProgressAndContinuesIntoColumnOneNearTheEnd) {
  EXPECT_EQ(ProgressBarWidth(50, 100), 308);   // 308.5 goes to the even neighbour
  EXPECT_EQ(ProgressBarWidth(3, 2 * 617), 2);  // 1.5 goes up to the even neighbour
  // 617 is the width of the progress picture; progress of 0 and progress beyond the size both give
  // no bar.
  EXPECT_EQ(ProgressBarWidth(100, 100), 617);
  EXPECT_EQ(ProgressBarWidth(0, 100), 0);
  EXPECT_EQ(ProgressBarWidth(101, 100), 0);

  // At 50 of 100 the width is 308, so the bar covers x 1 to 308, and everything from x 309 on,
  // column 1 included, stays background.
  QImage half = PaintRow(File(100), Look, 50);
  EXPECT_EQ(half.pixelColor(1, 8), BarAt(0));
  EXPECT_EQ(half.pixelColor(308, 8), BarAt(307));
  EXPECT_EQ(half.pixelColor(309, 8), Background);
  EXPECT_EQ(half.pixelColor(560, 8), Background);

  QImage whole = PaintRow(File(100), Look, 100);
  EXPECT_EQ(whole.pixelColor(400, 8), BarAt(399));
  EXPECT_EQ(whole.pixelColor(519, 8), BarAt(518));
  EXPECT_EQ(whole.pixelColor(600, 8), BarAt(599));
  EXPECT_EQ(whole.pixelColor(518, 8), Grey) << "the column line stays over the bar";

  // Just short of the column line, column 1 gets nothing yet.
  QImage before = PaintRow(File(617), Look, 517);
  // 517 of 617 gives a width of exactly 517, covering x 1 to 517 and stopping before the column
  // line at 518.
  EXPECT_EQ(before.pixelColor(517, 8), BarAt(516));
  EXPECT_EQ(before.pixelColor(519, 8), Background);
}

TEST_F(CellPaintTest, AFileThatGrewWhileBeingReadShowsNoBar) {
  QImage row = PaintRow(File(100), Look, 150);
  EXPECT_EQ(row.pixelColor(1, 8), Background);
  EXPECT_EQ(row.pixelColor(300, 8), Background);
}

TEST_F(CellPaintTest, FramesMakeOneGridLineBetweenRowsAndFileRowsGetTheColumnLine) {
  QImage file = PaintRow(File(10), Look);
  // Only each row's bottom line is drawn, at y 17, so two adjacent rows share a single grid line.
  EXPECT_EQ(file.pixelColor(300, RowHeight - 1), Grey);
  EXPECT_EQ(file.pixelColor(300, 0), Background) << "its top line lies on the row above";
  // The frame's sides are at x 0 and x 614, taken from FrameWidth in the look rather than from the
  // cells, which run to x 617.
  EXPECT_EQ(file.pixelColor(0, 8), Grey);
  EXPECT_EQ(file.pixelColor(FrameWidth - 1, 8), Grey);
  EXPECT_EQ(file.pixelColor(FrameWidth, 8), Background);
  EXPECT_EQ(file.pixelColor(518, 0), Grey);
  EXPECT_EQ(file.pixelColor(518, RowHeight - 3), Grey);
  EXPECT_EQ(file.pixelColor(517, 8), Background);

  TRowLook first = Look;
  first.IsFirstRoot = true;
  QImage folder = PaintRow(Folder(), first);
  EXPECT_EQ(folder.pixelColor(300, 0), Grey) << "the first root has its own top line";
  EXPECT_EQ(folder.pixelColor(518, 8), QColor(207, 225, 239)) << "no column line on folder rows";
}

TEST_F(CellPaintTest, TheGlyphOfEachResultSitsAtTheCellsLeftPlus24) {
  // Each code from ncWait to ncUnreadable is tried. The glyph begins at x 544, so x 550 lies on it
  // while x 540 is still background.
  for (NodeCheck code = ncWait; code <= ncUnreadable; ++code) {
    QImage row = PaintRow(File(10, code), Look);
    EXPECT_EQ(row.pixelColor(520 + 24 + 6, 8), GlyphColor(code)) << "code " << int(code);
    EXPECT_EQ(row.pixelColor(520 + 20, 8), Background) << "code " << int(code);
  }
  EXPECT_EQ(PaintRow(Folder(), Look).pixelColor(520 + 24 + 6, 8), QColor(207, 225, 239)) << "a present folder";
  EXPECT_EQ(PaintRow(Folder(ncMiss), Look).pixelColor(520 + 24 + 6, 8), QColor(255, 0, 255)) << "a missing folder";
}

TEST_F(CellPaintTest, PicturesStayTheirLogicalSizeAtDoubleScale) {
  TListPictures doubled(2);
  // At scale 2 the pictures hold twice the pixels, 1234 by 34, while keeping their logical size of
  // 617 by 17.
  EXPECT_EQ(doubled.Progress().deviceIndependentSize(), QSizeF(617, 17));
  EXPECT_EQ(doubled.Progress().size(), QSize(1234, 34));
  EXPECT_EQ(doubled.Glyph(ncGood).deviceIndependentSize(), QSizeF(50, 16));
  EXPECT_EQ(NodeImage(niFile).pixmap(QSize(16, 16), 2.0).size(), QSize(32, 32));
}

// The same rules through the real view: its rows put x 0 at the row's left edge.
class ListPaintTest : public TListViewTest {
 protected:
  static QColor BarAt(int pictureX) { return ListPictures(1).Progress().toImage().pixelColor(pictureX, 8); }
};

TEST_F(ListPaintTest, TheViewPaintsTheBarTintAndGlyphOfItsRows) {
  LoadDataFolder();
  Window.vst().FullExpand();
  TTreeNode* a = Node("a.txt");
  a->Data.Size = 100;
  Window.vst().SetProgress(a, 50);
  a->Data.CheckCode = ncBad;
  View.SetTreeColor(Port.TreeColor);
  Window.vst().Select(nullptr);  // an unselected row shows its layers unwashed
  View.RepaintNode(a);
  QImage shot = Shot();
  QRect row = View.visualRect(IndexOf("a.txt"));
  ASSERT_TRUE(row.isValid());
  int y = row.top() + 8;
  EXPECT_EQ(shot.pixelColor(200, y), BarAt(199));
  EXPECT_EQ(shot.pixelColor(320, y), QColor(0xDF, 0xEF, 0xF7)) << "calculation blue behind the rest";
  EXPECT_EQ(shot.pixelColor(View.columnViewportPosition(1) + 24 + 6, y), QColor(255, 0, 0));

  QRect folder = View.visualRect(View.IndexOf(Window.vst().GetFirst()));
  EXPECT_EQ(shot.pixelColor(300, folder.top() + 8), QColor(207, 225, 239));
}

TEST_F(ListPaintTest, TheViewLooksAsTheListShould) {
  EXPECT_EQ(View.header()->height(), 17);
  EXPECT_EQ(View.header()->sectionSize(0), 520);
  int scrollBar = View.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &View);
  EXPECT_EQ(View.header()->sectionSize(1), 100 - scrollBar + 15);
  EXPECT_TRUE(View.header()->sectionsMovable());
  EXPECT_EQ(View.indentation(), 18);
  EXPECT_EQ(View.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(View.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(View.selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(View.selectionMode(), QAbstractItemView::SingleSelection);
  View.SetTreeColor(CheckGreen);
  EXPECT_EQ(Shot().pixelColor(300, 300), QColor(243, 255, 215));
}

}  // namespace
