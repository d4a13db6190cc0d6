/*
 * Tests ApplyFilter and RebuildPresentResults on a fixed tree and on a flat list. A filter for one
 * code shows the matching nodes and every folder leading to them, and expands those folders.
 * AllResults shows every node, and after an earlier filter it leaves the folders open.
 * RebuildPresentResults gives the set of codes present, read through HasResult. Painting ends up
 * resumed, and an empty tree or an unknown layout raises TAssertionFailure.
 */
#include "filelist/result_filter.h"

#include <gtest/gtest.h>

#include "filelist/assertion.h"
#include "tree_outline.h"

namespace {

// R(A(good bad1) B(good2) M(gone) bad2), M missing with a missing file in it.
class TreeFilterTest : public testing::Test {
 protected:
  void SetUp() override {
    TTreeNode* r = AddNode(Tree, nullptr, "R", 0);
    TTreeNode* a = AddNode(Tree, r, "A", 0);
    AddNode(Tree, a, "good", 1, ncGood);
    AddNode(Tree, a, "bad1", 1, ncBad);
    TTreeNode* b = AddNode(Tree, r, "B", 0);
    AddNode(Tree, b, "good2", 1, ncGood);
    TTreeNode* m = AddNode(Tree, r, "M", 0, ncMiss);
    AddNode(Tree, m, "gone", 1, ncMiss);
    AddNode(Tree, r, "bad2", 1, ncBad);
  }

  TFileTree Tree;
};

struct TFilterCase {
  NodeCheck Code;
  const char* Shown;  // visible nodes, "+" on expanded ones
};

class TreeFilterCases : public TreeFilterTest, public testing::WithParamInterface<TFilterCase> {};

TEST_P(TreeFilterCases, ShowsMatchesAndTheFoldersLeadingToThem) {
  // The filter changes visibility and expansion in place. Outline then lists only visible nodes,
  // with "+" on expanded ones, and the first node is selected afterwards.
  ApplyFilter(Tree, GetParam().Code);
  EXPECT_EQ(Outline(Tree, true), GetParam().Shown);
  EXPECT_EQ(Tree.GetFirstSelected(), Tree.GetFirst());
  EXPECT_FALSE(Tree.IsPaintingSuspended());
}

INSTANTIATE_TEST_SUITE_P(Codes, TreeFilterCases,
                         testing::Values(TFilterCase{ncGood, "R+(A+(good) B+(good2))"},
                                         TFilterCase{ncBad, "R+(A+(bad1) bad2)"},
                                         // a missing folder shows in its own right and keeps its collapsed state
                                         TFilterCase{ncMiss, "R+(M(gone))"}, TFilterCase{ncUnreadable, ""},
                                         TFilterCase{AllResults, "R(A(good bad1) B(good2) M(gone) bad2)"}));

TEST_F(TreeFilterTest, OneFilterFollowsAnotherAndAllKeepsFoldersOpen) {
  ApplyFilter(Tree, ncGood);
  ApplyFilter(Tree, ncMiss);
  EXPECT_EQ(Outline(Tree, true), "R+(M(gone))");
  ApplyFilter(Tree, AllResults);
  EXPECT_EQ(Outline(Tree, true), "R+(A+(good bad1) B+(good2) M(gone) bad2)");
}

TEST_F(TreeFilterTest, PresentResultsNameEveryCodeAndANonEmptyList) {
  TPresentResults present = RebuildPresentResults(Tree);
  // ncNone is present because the folders R, A and B carry it. AllResults is present whenever the
  // tree holds any node.
  for (NodeCheck code : {ncNone, ncGood, ncBad, ncMiss, AllResults}) EXPECT_TRUE(HasResult(present, code)) << +code;
  for (NodeCheck code : {ncWait, ncHashed, ncUnreadable}) EXPECT_FALSE(HasResult(present, code)) << +code;
  EXPECT_FALSE(Tree.IsPaintingSuspended());

  TFileTree empty;
  // With no nodes the result equals 0, so no code is present.
  EXPECT_EQ(RebuildPresentResults(empty), 0);
}

TEST(FlatFilter, ShowsEachMatchingEntryWithItsFolderEntry) {
  TFileTree tree;
  struct {
    const char* Name;
    std::uint8_t IsFile;
    NodeCheck Code;
  } const entries[] = {{"/d1", 0, ncNone}, {"a", 1, ncGood},   {"b", 1, ncBad}, {"/d2", 0, ncNone},
                       {"c", 1, ncBad},    {"/d3", 0, ncNone}, {"d", 1, ncBad}, {"e", 1, ncGood}};
  for (const auto& entry : entries) {
    // Every node is given the flat layout, so the filter works on list order rather than on
    // parents.
    AddNode(tree, nullptr, entry.Name, entry.IsFile, entry.Code)->Data.Layout = nlFlat;
  }
  ApplyFilter(tree, ncGood);
  // d2 holds no good entry, so it is left out. Each shown entry follows its folder entry, which
  // appears once per group.
  EXPECT_EQ(Outline(tree, true), "/d1 a /d3 e");
  ApplyFilter(tree, ncBad);
  EXPECT_EQ(Outline(tree, true), "/d1 b /d2 c /d3 d");
}

TEST(FilterChecks, AnEmptyListOrAnUnknownLayoutIsAnAssertionFailure) {
  TFileTree tree;
  auto failureOf = [&tree](NodeCheck code) -> std::string {
    try {
      ApplyFilter(tree, code);
    } catch (const TAssertionFailure& failure) {
      return failure.what();
    }
    return "none";
  };
  EXPECT_EQ(failureOf(AllResults), "Assertion failure (Unit1, line 1219)");
  // Layout is set to 0, which the filter rejects with an assertion different from the empty-list
  // one.
  AddNode(tree, nullptr, "odd", 1, ncBad)->Data.Layout = 0;
  EXPECT_EQ(failureOf(ncBad), "Assertion failure (Unit1, line 1244)");
  EXPECT_FALSE(tree.IsPaintingSuspended());
}

}  // namespace
