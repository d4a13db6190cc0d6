// The result filters seen through the view: what is hidden, what is opened,
// and what is selected.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollBar>

#include "list_view_fixture.h"

namespace {

class ListFilterTest : public TListViewTest {
 protected:
  void Filter(NodeCheck code) {
    Window.FilterButtonClick(code);
    QCoreApplication::processEvents();
  }
  bool Expanded(const std::string& name) { return View.isExpanded(IndexOf(name)); }
};

TEST_F(ListFilterTest, BadShowsEachBadFileWithItsOpenedFoldersAndHidesTheRest) {
  LoadCheckedPhotos();
  Window.vst().FullCollapse();
  Filter(ncBad);
  EXPECT_FALSE(Hidden(Window.vst().GetFirst()->Data.Name));
  EXPECT_TRUE(View.isExpanded(View.IndexOf(Window.vst().GetFirst())));
  EXPECT_FALSE(Hidden("b.txt"));
  EXPECT_TRUE(Hidden("a.txt"));
  EXPECT_TRUE(Hidden("sub"));
  EXPECT_TRUE(Hidden("other"));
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

  Filter(AllResults);
  for (const char* name : {"a.txt", "b.txt", "sub", "c.txt", "other", "d.txt"}) EXPECT_FALSE(Hidden(name)) << name;
  EXPECT_TRUE(Expanded("sub"));
  EXPECT_FALSE(Expanded("other"));
}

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
