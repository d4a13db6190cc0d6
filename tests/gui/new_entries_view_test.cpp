// New entries in the list on screen: after files are added to a listed tree and
// the list is checked, they stand at their place with their own glyph and tint.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "list_view_fixture.h"

namespace {

using NewEntriesViewTest = TListViewTest;

TEST_F(NewEntriesViewTest, NewFilesAndFoldsShowTheirOwnGlyphAndTintBesideTheCheckedOnes) {
  std::string folder = Disk.MakeFolder("photos");
  WriteWholeFile(folder + "/a.txt", "abc");
  std::string list = ListAndClear(folder);
  WriteWholeFile(folder + "/b.txt", "added");
  WriteWholeFile(Disk.MakeFolder("photos/later") + "/c.txt", "added too");
  Window.SetShowsNewEntries(true);
  Drop({list});
  Window.btnRunClick();
  ASSERT_EQ(Marks(Window.vst()), "photos:0 later:8 c.txt:8 a.txt:3 b.txt:8");

  QImage shot = Shot();
  // The scripted port leaves the view's background as it is: white.
  const QColor orange(255, 140, 0), green(0, 128, 0), paleOrange(255, 236, 214), background(Qt::white);
  struct {
    const char* Name;
    QColor Glyph;
    QColor Row;
  } const rows[] = {
      {"later", orange, paleOrange},
      {"c.txt", orange, paleOrange},
      {"a.txt", green, background},
      {"b.txt", orange, paleOrange},
  };
  for (const auto& row : rows) {
    QRect check = View.visualRect(IndexOf(row.Name).siblingAtColumn(1));
    ASSERT_TRUE(check.isValid()) << row.Name;
    int middle = check.top() + 8;
    EXPECT_EQ(shot.pixelColor(check.left() + 24 + 8, middle), row.Glyph) << row.Name << ": the glyph's bar";
    EXPECT_EQ(shot.pixelColor(450, middle), row.Row) << row.Name << ": the row";
  }
  QRect plus = View.visualRect(IndexOf("b.txt").siblingAtColumn(1));
  EXPECT_EQ(shot.pixelColor(plus.left() + 24 + 24, plus.top() + 8).lightness(), QColor(32, 32, 32).lightness())
      << "a new entry's glyph carries a plus";
}

}  // namespace
