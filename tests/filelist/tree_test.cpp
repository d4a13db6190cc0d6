/*
 * Tests TFileTree directly: walk order, insertion modes, row bookkeeping, deletion together with
 * selection, node addresses staying put across reuse, per-node counts, progress and result
 * details, observer notifications, painting suspension, expansion and stable sorting. TreeTest
 * builds A(a1(x) a2) B afresh for each test. TRecordingObserver writes each callback as a string,
 * so a test can compare the whole sequence of notifications at once.
 */
#include "filelist/tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "filelist/tree_observer.h"
#include "tree_outline.h"

namespace {

// Writes every notification as a short line, rows included.
class TRecordingObserver final : public TTreeObserver {
 public:
  // Keeps the tree only to tell its hidden root apart, which prints as "top"; a null node prints
  // as "-".
  explicit TRecordingObserver(const TFileTree& tree) : FTree(tree) {}

  // Insert and remove events record the parent and the row where the change happens.
  void BeginInsertNode(const TTreeNode* parent, std::size_t row) override { Log("insert " + Name(parent), row); }
  void EndInsertNode() override { Events.push_back("inserted"); }
  void BeginRemoveNode(const TTreeNode* parent, std::size_t row) override { Log("remove " + Name(parent), row); }
  void EndRemoveNode() override { Events.push_back("removed"); }
  void BeginReset() override { Events.push_back("reset"); }
  void EndReset() override { Events.push_back("reset done"); }
  void BeginReorder() override { Events.push_back("reorder"); }
  void EndReorder() override { Events.push_back("reorder done"); }
  void PaintingSuspended() override { Events.push_back("suspended"); }
  void PaintingResumed() override { Events.push_back("resumed"); }
  void RepaintRequested(const TTreeNode* node) override { Events.push_back("repaint " + Name(node)); }
  void VisibleChanged(const TTreeNode* node) override { Events.push_back("visible " + Name(node)); }
  void ExpandedChanged(const TTreeNode* node) override { Events.push_back("expanded " + Name(node)); }
  void SelectionChanged(const TTreeNode* node) override { Events.push_back("selected " + Name(node)); }
  void ScrollIntoView(const TTreeNode* node, bool) override { Events.push_back("scroll " + Name(node)); }

  std::vector<std::string> Events;

 private:
  std::string Name(const TTreeNode* node) const {
    if (!node) return "-";
    return node == FTree.RootNode() ? "top" : node->Data.Name;
  }
  void Log(const std::string& what, std::size_t row) { Events.push_back(what + " " + std::to_string(row)); }

  // This is a reference, so the observer must not outlive the tree it was made for.
  const TFileTree& FTree;
};

class TreeTest : public testing::Test {
 protected:
  // A(a1(x) a2) B
  void SetUp() override {
    A = AddNode(Tree, nullptr, "A", 0);
    A1 = AddNode(Tree, A, "a1", 0);
    X = AddNode(Tree, A1, "x", 1);
    A2 = AddNode(Tree, A, "a2", 1);
    B = AddNode(Tree, nullptr, "B", 0);
  }

  TFileTree Tree;
  TTreeNode *A, *A1, *X, *A2, *B;
};

TEST_F(TreeTest, WalksInPreOrderAndBackInDisplayOrder) {
  std::vector<TTreeNode*> forward;
  for (TTreeNode* node = Tree.GetFirst(); node; node = Tree.GetNext(node)) forward.push_back(node);
  EXPECT_EQ(forward, (std::vector<TTreeNode*>{A, A1, X, A2, B}));

  std::vector<TTreeNode*> backward;
  // GetPrevious from B gives A2, the last node of the previous subtree, not A, so the backward
  // walk is the forward order reversed.
  for (TTreeNode* node = B; node; node = Tree.GetPrevious(node)) backward.push_back(node);
  EXPECT_EQ(backward, (std::vector<TTreeNode*>{B, A2, X, A1, A}));

  EXPECT_EQ(Tree.TotalCount(), 5u);
  EXPECT_EQ(X->Parent(), A1);
  // Top-level nodes have the tree's hidden root as their parent, and IsRoot is true only for them.
  EXPECT_EQ(A->Parent(), Tree.RootNode());
  EXPECT_TRUE(Tree.IsRoot(B));
  EXPECT_FALSE(Tree.IsRoot(A1));
  EXPECT_EQ(Tree.GetNextSibling(A1), A2);
  EXPECT_EQ(Tree.GetNextSibling(A2), nullptr);
}

TEST_F(TreeTest, InsertsFirstLastAndAfter) {
  // amAddChildFirst and amAddChildLast place the new node under the given one. amInsertAfter
  // places it beside the given node, as its next sibling.
  Tree.InsertNode(A, amAddChildFirst)->Data.Name = "first";
  Tree.InsertNode(A1, amInsertAfter)->Data.Name = "after";
  Tree.InsertNode(A, amAddChildLast)->Data.Name = "last";
  Tree.InsertNode(B, amInsertAfter)->Data.Name = "C";
  EXPECT_EQ(Outline(Tree), "A(first a1(x) after a2 last) B C");
  // Five starting nodes plus four inserted ones give 9.
  EXPECT_EQ(Tree.TotalCount(), 9u);
}

TEST_F(TreeTest, RowsStayRightThroughInsertsAndDeletesInTheMiddle) {
  // The scan's pattern: files appended, subfolders inserted ahead of them one by one.
  TTreeNode* folder = AddNode(Tree, nullptr, "F", 0);
  TTreeNode* lastSubfolder = nullptr;
  for (int i = 0; i < 50; ++i) {
    AddNode(Tree, folder, "file" + std::to_string(i), 1);
    // The first subfolder goes to the front and each later one goes right after the previous one,
    // so subfolders stay ahead of all files as both grow.
    lastSubfolder =
        lastSubfolder ? Tree.InsertNode(lastSubfolder, amInsertAfter) : Tree.InsertNode(folder, amAddChildFirst);
    // Every seventh round removes the middle child, so rows shift within the run. At i = 0 the
    // folder holds the new subfolder and file0, and row 2 / 2 = 1 removes file0.
    if (i % 7 == 0) Tree.DeleteNode(Tree.ChildAt(folder, folder->ChildCount() / 2));
  }
  for (std::size_t row = 0; row < folder->ChildCount(); ++row) {
    EXPECT_EQ(Tree.RowOf(Tree.ChildAt(folder, row)), row);
  }
  std::size_t walked = 0;
  for (TTreeNode* node = Tree.GetFirstChild(folder); node; node = Tree.GetNextSibling(node)) ++walked;
  // Walking the siblings must meet exactly ChildCount nodes, so no deleted node is still linked.
  EXPECT_EQ(walked, folder->ChildCount());
}

TEST_F(TreeTest, DeletingANodeTakesItsSubtreeAndTheSelectionInIt) {
  Tree.Select(X);
  // Deleting a1 also removes x below it, so the selection on x is dropped.
  Tree.DeleteNode(A1);
  EXPECT_EQ(Outline(Tree), "A(a2) B");
  EXPECT_EQ(Tree.TotalCount(), 3u);
  EXPECT_EQ(Tree.GetFirstSelected(), nullptr);

  Tree.Select(B);
  Tree.DeleteNode(A);
  // A selection outside the deleted subtree survives.
  EXPECT_EQ(Tree.GetFirstSelected(), B);
  Tree.DeleteSelectedNodes();
  EXPECT_TRUE(Tree.IsEmpty());
  EXPECT_EQ(Tree.GetFirst(), nullptr);
}

// The window and the run hold node pointers: a node stays where it is while
// others come and go around it, across many blocks of the tree's store.
TEST_F(TreeTest, NodesKeepTheirPlaceAndRecordWhileOthersComeAndGo) {
  constexpr int Files = 5000;
  std::vector<TTreeNode*> files;
  for (int i = 0; i < Files; ++i) files.push_back(AddNode(Tree, A2, "f" + std::to_string(i), 1));
  // Half the files are deleted, which frees room spread through the store, before new nodes are
  // added under B.
  for (int i = 0; i < Files; i += 2) Tree.DeleteNode(files[i]);
  for (int i = 0; i < Files / 2; ++i) AddNode(Tree, B, "g" + std::to_string(i), 1);
  for (int i = 1; i < Files; i += 2) {
    // Odd-numbered file i now sits at row i / 2 under a2 (file 7 at row 3, for example) and keeps
    // both its pointer and its name.
    ASSERT_EQ(Tree.ChildAt(A2, static_cast<std::size_t>(i / 2)), files[i]);
    EXPECT_EQ(files[i]->Data.Name, "f" + std::to_string(i));
  }
  EXPECT_EQ(Outline(Tree).substr(0, 12), "A(a1(x) a2(f");
  // 5 fixture nodes, 2500 surviving files and 2500 new nodes under B.
  EXPECT_EQ(Tree.TotalCount(), 5u + Files / 2 + Files / 2);

  Tree.Clear();
  TTreeNode* again = AddNode(Tree, nullptr, "again", 0);
  AddNode(Tree, again, "inside", 1);
  EXPECT_EQ(Outline(Tree), "again(inside)");
}

// Counts and progress sit beside the tree, keyed by node; a node given back
// to the store and handed out again must not find its predecessor's.
TEST_F(TreeTest, CountsAndProgressGoWithTheirNodeAndNeverReachItsSuccessor) {
  Tree.SetCounts(A, {.FoldCount = 1, .FileCount = 2});
  Tree.SetCounts(B, {.FoldCount = 0, .FileCount = 0});
  Tree.SetProgress(X, 512);
  EXPECT_EQ(Tree.CountsOf(A).FileCount, 2);
  EXPECT_EQ(Tree.CountsOf(A1).FoldCount, -1) << "only roots have counts";
  EXPECT_EQ(Tree.ProgressOf(X), 512);
  EXPECT_EQ(Tree.ProgressOf(A2), -1);

  const TTreeNode* gone = A;
  Tree.DeleteNode(A);
  std::vector<TTreeNode*> reused;
  // Four nodes went with A. The assert requires that one of the eight new nodes reuses A's
  // address, and none of them may inherit A's counts or progress.
  for (int i = 0; i < 8; ++i) reused.push_back(AddNode(Tree, nullptr, "r" + std::to_string(i), 1));
  ASSERT_NE(std::find(reused.begin(), reused.end(), gone), reused.end()) << "the store hands the room out again";
  for (const TTreeNode* node : reused) {
    EXPECT_EQ(Tree.CountsOf(node).FoldCount, -1);
    EXPECT_EQ(Tree.CountsOf(node).FileCount, -1);
    EXPECT_EQ(Tree.ProgressOf(node), -1);
  }
  EXPECT_EQ(Tree.CountsOf(B).FoldCount, 0) << "the other root keeps its counts";

  Tree.SetProgress(B, 7);
  // Setting progress to -1 clears it, as -1 is what ProgressOf reports when there is none.
  Tree.SetProgress(B, -1);
  EXPECT_EQ(Tree.ProgressOf(B), -1);
  Tree.SetProgress(B, 9);
  // Clear must drop B's progress along with the nodes, since a later node may reuse its room.
  Tree.Clear();
  TTreeNode* again = AddNode(Tree, nullptr, "again", 0);
  EXPECT_EQ(Tree.CountsOf(again).FileCount, -1);
  EXPECT_EQ(Tree.ProgressOf(again), -1);
}

TEST_F(TreeTest, ResultDetailsGoWithTheirResultAndTheirNode) {
  // Details go only where a result carries them: a computed digest, an error number or a size on
  // disk.
  Tree.MarkResult(X, {.Code = ncBad, .Reason = rrDigestDiffers, .Details = {.Computed = "ABC"}});
  Tree.MarkResult(A2, {.Code = ncUnreadable, .Reason = rrChanged});
  Tree.MarkResult(B, {.Code = ncUnreadable, .Reason = rrCannotOpen, .Details = {.Error = 13}});
  EXPECT_EQ(X->Data.CheckCode, ncBad);
  EXPECT_EQ(X->Data.Reason, rrDigestDiffers);
  ASSERT_NE(Tree.ResultDetailsOf(X), nullptr);
  EXPECT_EQ(Tree.ResultDetailsOf(X)->Computed, "ABC");
  EXPECT_EQ(Tree.ResultDetailsOf(A2), nullptr) << "a reason without details takes no room";
  EXPECT_EQ(Tree.ResultDetailsOf(B)->Error, 13);

  Tree.MarkResult(B, {.Code = ncGood});
  EXPECT_EQ(B->Data.Reason, rrNone);
  EXPECT_EQ(Tree.ResultDetailsOf(B), nullptr) << "a new result replaces the old details";

  // Nodes are known by their address, which a later node may get again.
  const TTreeNode* gone = X;
  // Deleting A removes X with it, and X's details go too, so a later node at X's address finds
  // none.
  Tree.DeleteNode(A);
  EXPECT_EQ(Tree.ResultDetailsOf(gone), nullptr);
  Tree.MarkResult(B, {.Code = ncBad, .Reason = rrSizeDiffers, .Details = {.DiskSize = 5}});
  Tree.Clear();
  EXPECT_EQ(Tree.ResultDetailsOf(B), nullptr);
}

TEST_F(TreeTest, TellsTheObserverAroundEveryStructuralChange) {
  TRecordingObserver observer(Tree);
  Tree.SetObserver(&observer);
  Tree.InsertNode(A1, amInsertAfter)->Data.Name = "n";
  Tree.DeleteNode(A2);
  Tree.SortAll([](const TFileNode&, const TFileNode&) { return 0; });
  Tree.Clear();
  // Inserting after a1 is row 1 under A. Deleting a2 is then row 2, because n sits at row 1.
  // SortAll reports a reorder even when the comparison calls every pair equal, and Clear reports a
  // reset.
  EXPECT_EQ(observer.Events, (std::vector<std::string>{"insert A 1", "inserted", "remove A 2", "removed", "reorder",
                                                       "reorder done", "reset", "reset done"}));
  EXPECT_EQ(Tree.TotalCount(), 0u);
}

TEST_F(TreeTest, PaintingResumesOnlyWhenEverySuspensionIsResumed) {
  TRecordingObserver observer(Tree);
  Tree.SetObserver(&observer);
  Tree.SuspendPainting();
  {
    TPaintingPause nested(Tree);
    EXPECT_TRUE(Tree.IsPaintingSuspended());
  }
  EXPECT_TRUE(Tree.IsPaintingSuspended());
  Tree.ResumePainting();
  // Suspensions nest: the explicit call and the pause make two, and the pause's end only lowers
  // the count. The first explicit resume ends the suspension, and an extra resume at zero does
  // nothing. The observer hears only the outermost change each way.
  Tree.ResumePainting();  // one too many is ignored
  EXPECT_FALSE(Tree.IsPaintingSuspended());
  EXPECT_EQ(observer.Events, (std::vector<std::string>{"suspended", "resumed"}));
}

TEST_F(TreeTest, ScrollingIntoViewOpensTheAncestors) {
  TRecordingObserver observer(Tree);
  Tree.SetObserver(&observer);
  Tree.ScrollIntoView(X, false);
  EXPECT_TRUE(A->IsExpanded());
  EXPECT_TRUE(A1->IsExpanded());
  EXPECT_FALSE(X->IsExpanded());
  // Ancestors open from the nearest upward, and each expansion is reported before the scroll. X
  // itself is not expanded.
  EXPECT_EQ(observer.Events, (std::vector<std::string>{"expanded a1", "expanded A", "scroll x"}));
}

TEST_F(TreeTest, ExpandAndCollapseAllTouchOnlyNodesWithChildren) {
  // B has no children, so it stays collapsed, and x is a leaf.
  Tree.FullExpand();
  EXPECT_TRUE(A->IsExpanded());
  EXPECT_TRUE(A1->IsExpanded());
  EXPECT_FALSE(B->IsExpanded());
  EXPECT_FALSE(X->IsExpanded());
  Tree.FullCollapse();
  EXPECT_FALSE(A->IsExpanded());
  EXPECT_FALSE(A1->IsExpanded());
}

TEST_F(TreeTest, SortsEveryLevelAndKeepsEqualNodesInOrder) {
  // Compares the first letter only, ignoring case: "b1" and "B2" are equal.
  auto byFirstLetter = [](const TFileNode& a, const TFileNode& b) {
    // Returns a negative, zero or positive int like strcmp, not a bool. The pairs with equal keys
    // test that sorting is stable.
    return std::tolower(a.Name[0]) - std::tolower(b.Name[0]);
  };
  TTreeNode* c = AddNode(Tree, nullptr, "c", 0);
  AddNode(Tree, c, "z", 1);
  AddNode(Tree, c, "b1", 1);
  AddNode(Tree, c, "y", 1);
  AddNode(Tree, c, "B2", 1);
  AddNode(Tree, A1, "a", 1);
  Tree.SortAll(byFirstLetter);
  // b1 stays ahead of B2 as they were added, and a1's children x and a come out as a then x.
  EXPECT_EQ(Outline(Tree), "A(a1(a x) a2) B c(b1 B2 y z)");
  for (TTreeNode* node = Tree.GetFirst(); node; node = Tree.GetNext(node)) {
    // After sorting, RowOf must match each node's new place.
    EXPECT_EQ(Tree.ChildAt(node->Parent(), Tree.RowOf(node)), node);
  }
}

}  // namespace
