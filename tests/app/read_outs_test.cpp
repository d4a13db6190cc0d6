// The read-outs on their own: the counts of each kind of list with the Files
// number a run takes as its total, and the filter bar that a run's results
// reach only at its end.

#include "app/read_outs/read_outs.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/state_rules/list_state.h"
#include "scripted_port.h"
#include "tree_outline.h"

namespace {

// The state's changes reach no other role here.
class TNoRoles final : public TStateHost {
 public:
  bool AlgorithmReady() const override { return true; }
  void SetAlgorithmCanDone(bool) override {}
  void AcceptDrops(bool) override {}
  void LoadPending() override {}
  void ForgetRun() override {}
  void RedrawReadOuts() override {}
  void ListCleared() override {}
  void StartRun(bool) override {}
};

class ReadOutsTest : public ::testing::Test {
 protected:
  // A root with the counts its scan found.
  void AddRoot(std::uint8_t isFile, std::int32_t folds, std::int32_t files) {
    TTreeNode* root = AddNode(Tree, nullptr, "/root" + std::to_string(Tree.TotalCount()), isFile);
    Tree.SetCounts(root, {folds, files});
  }

  TScriptedPort Port;
  TFileTree Tree;
  TNoRoles Roles;
  TListState State{Port, Tree, Roles};
  TReadOuts ReadOuts{Port, Tree, State};
};

struct TRoot {
  std::uint8_t IsFile;
  std::int32_t Folds, Files;
};

struct TCountsCase {
  const char* Name;
  VSTKind Kind;
  std::vector<TRoot> Roots;
  std::string Folds, Files;
  std::int32_t FilesShown;
};

std::ostream& operator<<(std::ostream& out, const TCountsCase& c) { return out << c.Name; }

class Counts : public ReadOutsTest, public ::testing::WithParamInterface<TCountsCase> {};

TEST_P(Counts, ShowTheListsRootsAndGiveTheRunItsTotal) {
  const TCountsCase& c = GetParam();
  for (const TRoot& root : c.Roots) AddRoot(root.IsFile, root.Folds, root.Files);
  if (c.Kind != vkblank) State.AssignKind(c.Kind);
  ReadOuts.ShowCounts();
  EXPECT_EQ(Port.ReadOuts[roFolds], c.Folds);
  EXPECT_EQ(Port.ReadOuts[roFiles], c.Files);
  EXPECT_EQ(ReadOuts.FilesShown(), c.FilesShown);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Counts,
    ::testing::Values(TCountsCase{"empty_list", vkblank, {}, "---", "---", 0},
                      // A file root's own FoldCount is not a folder below it.
                      TCountsCase{"calculation_roots_add_up", vkCalc, {{0, 2, 5}, {1, 7, 1}, {0, 1, 3}}, "3", "9", 9},
                      TCountsCase{"more_files_than_a_run_counts",
                                  vkCalc,
                                  {{0, 0, 2'000'000'000}, {0, 0, 2'000'000'000}},
                                  "0",
                                  "4000000000",
                                  INT_MAX},
                      // A loaded list is one root, its folder.
                      TCountsCase{"check_list_counts_its_folder", vkCheck, {{0, 4, 12}}, "4", "12", 12}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ReadOutsTest, ACalculationListWhoseLastRootWentIsBlankAgain) {
  AddRoot(0, 1, 1);
  State.AssignKind(vkCalc);
  Tree.Clear();
  ReadOuts.ShowCounts();
  EXPECT_EQ(State.Kind(), vkblank);
  EXPECT_TRUE(Port.Messages.empty()) << "nothing left to ask about";
}

TEST_F(ReadOutsTest, ARunsResultsReachTheFilterBarAtItsEnd) {
  AddRoot(0, 0, 1);
  State.AssignKind(vkCalc);
  ReadOuts.RefreshFilterBar();
  const TPresentResults before = Port.FilterBar;
  ReadOuts.FileCounted(ncHashed, 4, 1);
  EXPECT_TRUE(HasResult(ReadOuts.PresentResults(), ncHashed));
  EXPECT_FALSE(HasResult(ReadOuts.FilterBarResults(), ncHashed)) << "no filter by a result the bar does not show";
  EXPECT_EQ(Port.FilterBar, before);
  EXPECT_EQ(Port.ReadOuts[roPercent], "25%");
}

}  // namespace
