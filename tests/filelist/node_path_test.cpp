/*
 * Tests the functions that turn tree nodes back into disk paths and that compare paths. In the
 * tree cases a root node holds a whole path and each child holds one name, so NodePath joins the
 * names down from the root. In the flat cases every node is top-level: the depth-0 entries hold
 * folder paths, and each depth-1 entry takes the path of the nearest folder entry before it in
 * list order. NormalisePath and FullPathOf are checked on strings alone, and IsRootLoaded against
 * the top-level nodes of a tree.
 */
#include "filelist/node_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "tree_outline.h"

namespace {

// One tree case: a root that holds a full path, then one child for each name in Below, each placed
// under the one before. Expected is what NodePath should give for the deepest node.
struct TNodePathCase {
  std::string Root;
  std::vector<std::string> Below;  // folder names down to the node; empty for the root itself
  std::string Expected;
};

class NodePathTest : public testing::TestWithParam<TNodePathCase> {};

TEST_P(NodePathTest, JoinsTheNamesFromTheRootDown) {
  const TNodePathCase& c = GetParam();
  TFileTree tree;
  TTreeNode* node = AddNode(tree, nullptr, c.Root, 0);
  // Each name goes under the node made just before it, so the loop builds a single chain and
  // leaves node at its bottom. With Below empty, node stays the root.
  for (const std::string& name : c.Below) node = AddNode(tree, node, name, 1);
  EXPECT_EQ(NodePath(tree, node), c.Expected);
}

// The "/" cases show that a root of "/" gets no second delimiter: "/" and "a.txt" give "/a.txt",
// not "//a.txt". The last case shows that non-UTF-8 bytes pass through untouched.
INSTANTIATE_TEST_SUITE_P(Paths, NodePathTest,
                         testing::Values(TNodePathCase{"/data/photos", {}, "/data/photos"},
                                         TNodePathCase{"/data/photos", {"a.txt"}, "/data/photos/a.txt"},
                                         TNodePathCase{"/", {}, "/"}, TNodePathCase{"/", {"a.txt"}, "/a.txt"},
                                         TNodePathCase{"/r", {"s", "t", "f"}, "/r/s/t/f"},
                                         TNodePathCase{"/r", {"\xff\xfe name.bin"}, "/r/\xff\xfe name.bin"}));

// All nodes are top-level here. Each depth-1 entry joins the path of the nearest depth-0 entry
// before it in the list.
TEST(NodePathFlat, TakesTheNearestFolderEntryAbove) {
  TFileTree tree;
  AddNode(tree, nullptr, "/d1", 0);
  TTreeNode* a = AddNode(tree, nullptr, "a", 1);
  TTreeNode* b = AddNode(tree, nullptr, "b", 1);
  // A second folder entry, "/", starts a new group, so c joins it with a single delimiter and
  // gives "/c".
  AddNode(tree, nullptr, "/", 0);
  TTreeNode* c = AddNode(tree, nullptr, "c", 1);
  EXPECT_EQ(NodePathFlat(tree, a), "/d1/a");
  EXPECT_EQ(NodePathFlat(tree, b), "/d1/b");
  EXPECT_EQ(NodePathFlat(tree, c), "/c");
}

// The lookup asks for an entry's folder entry twice in a row (to test it, then
// to tell a folder from a missing file); every answer stays that entry's own.
TEST(FlatPaths, AskedTwicePerEntryInListOrderGivesEachItsOwnFolderEntry) {
  TFileTree tree;
  TTreeNode* d1 = AddNode(tree, nullptr, "/d1", 0);
  TTreeNode* a = AddNode(tree, nullptr, "a", 1);
  TTreeNode* b = AddNode(tree, nullptr, "b", 1);
  TTreeNode* d2 = AddNode(tree, nullptr, "/d2", 0);
  TTreeNode* c = AddNode(tree, nullptr, "c", 1);
  // TFlatPaths is built over the tree once and then asked about each entry. The walk goes down the
  // list in order and asks about each entry twice.
  TFlatPaths flat(tree);
  const std::vector<std::pair<TTreeNode*, TTreeNode*>> walk{{a, d1}, {b, d1}, {c, d2}};
  for (auto [entry, folder] : walk) {
    EXPECT_EQ(flat.FolderAbove(entry), folder);
    // The repeated call must give the same folder as the first, so it must not move on to the next
    // group.
    EXPECT_EQ(flat.FolderAbove(entry), folder);
  }
  // a comes before d2 in the list, so its path must still come from d1 after the walk has reached
  // d2.
  EXPECT_EQ(flat.PathOf(a), "/d1/a");  // back up the list
}

// With no depth-0 entry before it, the entry has no folder to join, and its own name is the whole
// result.
TEST(NodePathFlat, AFileWithNoFolderAboveGivesItsBareName) {
  TFileTree tree;
  TTreeNode* orphan = AddNode(tree, nullptr, "orphan.txt", 1);
  EXPECT_EQ(NodePathFlat(tree, orphan), "orphan.txt");
}

// Repeated delimiters collapse to one and a trailing one is dropped. A lone "/" stays, since it is
// the whole root, and an empty string stays empty.
TEST(NormalisePath, DropsRepeatedAndTrailingDelimiters) {
  EXPECT_EQ(NormalisePath("/"), "/");
  EXPECT_EQ(NormalisePath("//"), "/");
  EXPECT_EQ(NormalisePath("/a//b/"), "/a/b");
  EXPECT_EQ(NormalisePath("/a/b"), "/a/b");
  EXPECT_EQ(NormalisePath(""), "");
}

// Relative input is joined to the process's current folder, read at run time. As the expected
// values show, "." and ".." are resolved on the text, so "/data/../.." stops at "/" instead of
// climbing further.
TEST(FullPathOf, TakesRelativePathsFromTheWorkingFolderAndResolvesDotsByName) {
  const std::string here = std::filesystem::current_path().native();
  EXPECT_EQ(FullPathOf("/data//photos/"), "/data/photos");
  EXPECT_EQ(FullPathOf("/"), "/");
  EXPECT_EQ(FullPathOf("photos"), here + "/photos");
  EXPECT_EQ(FullPathOf("./photos/../photos/raw/."), here + "/photos/raw");
  EXPECT_EQ(FullPathOf("/data/../.."), "/");
  EXPECT_EQ(FullPathOf("/data/\xff name"), "/data/\xff name");  // bytes stay as given
}

// A path to ask about, and whether it should match a loaded root.
struct TRootCase {
  std::string Path;
  bool Loaded;
};

class IsRootLoadedTest : public testing::TestWithParam<TRootCase> {};

// The tree holds two folder roots and a file root, plus a child "2019" under /data/photos. The
// path asked about is normalised and then matched against top-level nodes only.
TEST_P(IsRootLoadedTest, ComparesWholeNormalisedPathsOfRootsOnly) {
  TFileTree tree;
  TTreeNode* photos = AddNode(tree, nullptr, "/data/photos", 0);
  AddNode(tree, photos, "2019", 0);
  AddNode(tree, nullptr, "/", 0);
  AddNode(tree, nullptr, "/data/notes.txt", 1);
  EXPECT_EQ(IsRootLoaded(tree, GetParam().Path), GetParam().Loaded) << GetParam().Path;
}

INSTANTIATE_TEST_SUITE_P(Paths, IsRootLoadedTest,
                         testing::Values(TRootCase{"/data/photos", true}, TRootCase{"/data/photos/", true},
                                         TRootCase{"//data//photos", true}, TRootCase{"/", true},
                                         TRootCase{"/data/notes.txt", true},
                                         // file systems here tell letter case apart
                                         TRootCase{"/data/Photos", false},
                                         // a folder inside a root is not a root
                                         TRootCase{"/data/photos/2019", false}, TRootCase{"/data", false},
                                         TRootCase{"photos", false}));

// With no roots at all, even "/" is not loaded.
TEST(IsRootLoaded, AnEmptyTreeHoldsNothing) {
  TFileTree tree;
  EXPECT_FALSE(IsRootLoaded(tree, "/"));
}

}  // namespace
