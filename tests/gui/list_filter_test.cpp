// The result filters seen through the view: what is hidden, what is opened,
// and what is selected.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollBar>
#include <filesystem>

#include "list_view_fixture.h"

namespace {

// Adds two helpers to the list-view fixture so that each test reads the view after the window has
// applied a filter.
class ListFilterTest : public TListViewTest {
 protected:
  // Clicks the window's filter button for this check code, then runs the pending events so the
  // view has caught up with the tree before the test reads it.
  void Filter(NodeCheck code) {
    Window.FilterButtonClick(code);
    QCoreApplication::processEvents();
  }
  // Asks the view, not the tree, whether the named row is open.
  bool Expanded(const std::string& name) { return View.isExpanded(IndexOf(name)); }
};

TEST_F(ListFilterTest, BadShowsEachBadFileWithItsOpenedFoldersAndHidesTheRest) {
  LoadCheckedPhotos();
  // Collapsing everything first means that any folder found open after the filter was opened by
  // the filter.
  Window.vst().FullCollapse();
  Filter(ncBad);
  EXPECT_FALSE(Hidden(Window.vst().GetFirst()->Data.Name));
  EXPECT_TRUE(View.isExpanded(View.IndexOf(Window.vst().GetFirst())));
  EXPECT_FALSE(Hidden("b.txt"));
  EXPECT_TRUE(Hidden("a.txt"));
  EXPECT_TRUE(Hidden("sub"));
  EXPECT_TRUE(Hidden("other"));
  // Besides hiding rows, the filter moves the selection to the first root and scrolls back to the
  // top.
  EXPECT_EQ(View.currentIndex(), View.IndexOf(Window.vst().GetFirst())) << "the first root is selected";
  EXPECT_EQ(View.verticalScrollBar()->value(), 0);
}

TEST_F(ListFilterTest, MissOpensTheFoldersAboveAMissingFileAndAllShowsEverythingLeavingThemOpen) {
  LoadCheckedPhotos();
  Window.vst().FullCollapse();
  Filter(ncMiss);
  EXPECT_FALSE(Hidden("sub"));
  EXPECT_TRUE(Expanded("sub"));
  EXPECT_FALSE(Hidden("c.txt"));
  EXPECT_TRUE(Hidden("other"));
  EXPECT_TRUE(Hidden("b.txt"));

  // Showing all results again unhides every row but keeps the open state: sub stays open because
  // the miss filter opened it, and other stays closed.
  Filter(AllResults);
  for (const char* name : {"a.txt", "b.txt", "sub", "c.txt", "other", "d.txt"}) EXPECT_FALSE(Hidden(name)) << name;
  EXPECT_TRUE(Expanded("sub"));
  EXPECT_FALSE(Expanded("other"));
}

TEST_F(ListFilterTest, AMissingFolderShowsInItsOwnRightAndKeepsItsOwnState) {
  std::string folder = Disk.MakeFolder("photos");
  WriteWholeFile(Disk.MakeFolder("photos/gone") + "/x.txt", "x");
  WriteWholeFile(Disk.MakeFolder("photos/kept") + "/y.txt", "y");
  std::string list = ListAndClear(folder);
  // The folder is removed only after the list is written, so the check marks gone itself as
  // missing.
  std::filesystem::remove_all(folder + "/gone");
  Drop({list});
  ASSERT_EQ(Node("gone")->Data.CheckCode, ncMiss);
  Window.vst().FullCollapse();

  Filter(ncMiss);
  EXPECT_FALSE(Hidden("gone"));
  // gone is the match itself, so it stays closed; only the root above it is opened.
  EXPECT_FALSE(Expanded("gone")) << "the filter opens only what lies above a match";
  EXPECT_TRUE(Expanded(Window.vst().GetFirst()->Data.Name));
  EXPECT_TRUE(Hidden("kept"));
  // Once the user opens the missing folder, its listed child is not hidden.
  View.expand(IndexOf("gone"));
  EXPECT_FALSE(Hidden("x.txt"));
}

TEST_F(ListFilterTest, AFlatListShowsEachMatchingEntryUnderItsFolderEntry) {
  std::string folder = Disk.MakeFolder("old");
  WriteWholeFile(folder + "/a.txt", "abc");
  WriteWholeFile(Disk.MakeFolder("old/sub") + "/c.txt", "not empty");
  WriteWholeFile(Disk.MakeFolder("old/bad") + "/d.txt", "not empty");
  std::string list = folder + "/legacy.hsh";
  WriteWholeFile(list, HshList("MD5", 3, 3,
                               {
                                   "$D:\\data",
                                   "900150983CD24FB0D6963F7D28E17F72 *a.txt",
                                   "$D:\\data\\sub",
                                   "D41D8CD98F00B204E9800998ECF8427E *c.txt",
                                   "$D:\\data\\bad",
                                   "D41D8CD98F00B204E9800998ECF8427E *d.txt",
                               }));
  Drop({list});
  // A dropped .hsh loads as a check list, so the run checks it.
  ASSERT_EQ(Window.inKind(), vkCheck);
  Window.btnRunClick();

  Filter(ncGood);
  EXPECT_EQ(View.model()->rowCount(), 2);
  EXPECT_FALSE(Hidden(folder));
  EXPECT_FALSE(Hidden("a.txt"));
  EXPECT_TRUE(Hidden(folder + "/sub"));
  EXPECT_TRUE(Hidden("c.txt"));
}

// The second filter is worked out from the whole tree, not from what the first one left shown:
// good files hidden by ncBad come back.
TEST_F(ListFilterTest, ANewFilterAppliesStraightOverTheLastOne) {
  LoadCheckedPhotos();
  Filter(ncBad);
  Filter(ncGood);
  EXPECT_FALSE(Hidden("a.txt"));
  EXPECT_FALSE(Hidden("d.txt"));
  EXPECT_FALSE(Hidden("other"));
  EXPECT_TRUE(Hidden("b.txt"));
  EXPECT_TRUE(Hidden("sub"));
}

// Opening, closing and selecting rows in the view are passed on to the tree's own node flags and
// selection.
TEST_F(ListFilterTest, FoldersOpenedOrClosedByTheUserAreOpenedOrClosedInTheTree) {
  LoadCheckedPhotos();
  Window.vst().FullCollapse();
  QCoreApplication::processEvents();
  View.expand(IndexOf("sub"));
  EXPECT_TRUE(Node("sub")->IsExpanded());
  View.collapse(IndexOf("sub"));
  EXPECT_FALSE(Node("sub")->IsExpanded());
  View.setCurrentIndex(IndexOf("b.txt"));
  EXPECT_EQ(Window.vst().GetFirstSelected(), Node("b.txt"));
}

}  // namespace
