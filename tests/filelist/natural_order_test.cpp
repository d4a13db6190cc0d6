/*
 * Checks the natural order of names, each case both ways round. Digit runs compare as numbers and
 * letters compare without case, while bytes above ASCII compare unsigned. vstCompareNodes puts
 * folders before files, and SortTree sorts every level, roots included, keeping the order of names
 * that compare equal.
 */
#include "filelist/natural_order.h"

#include <gtest/gtest.h>

#include "tree_outline.h"

namespace {

// Expected is exactly -1, 0 or 1 for A against B.
struct TNameCase {
  std::string A, B;
  int Expected;
};

class CompareNamesTest : public testing::TestWithParam<TNameCase> {};

TEST_P(CompareNamesTest, OrdersNaturallyBothWays) {
  const TNameCase& c = GetParam();
  EXPECT_EQ(CompareNames(c.A, c.B), c.Expected) << c.A << " vs " << c.B;
  // Swapping the names must give exactly the negated result.
  EXPECT_EQ(CompareNames(c.B, c.A), -c.Expected) << c.B << " vs " << c.A;
}

// For example, "file2" comes before "file10" because 2 is less than 10, and "File2" equals "file2"
// because case is ignored.
INSTANTIATE_TEST_SUITE_P(Names, CompareNamesTest,
                         testing::Values(TNameCase{"file2", "file10", -1}, TNameCase{"file10", "file10a", -1},
                                         TNameCase{"File2", "file2", 0},
                                         // equal numbers, then the longer name is the greater
                                         TNameCase{"a7", "a007", -1}, TNameCase{"f0", "f00", -1},
                                         // after equal numbers the rest of the longer run meets a letter
                                         TNameCase{"x01y", "x1z", -1}, TNameCase{"abc", "ABD", -1},
                                         TNameCase{"_x", "ax", -1}, TNameCase{"_x", "Ax", -1},
                                         TNameCase{"a1", "aa", -1}, TNameCase{"9", "10", -1}, TNameCase{"", "", 0},
                                         TNameCase{"", "a", -1},
                                         // bytes above ASCII compare unsigned and keep their case
                                         TNameCase{"z", "\xe9", -1}, TNameCase{"\xc9", "\xe9", -1},
                                         // 64-bit integers still compare exactly
                                         TNameCase{"n18446744073709551615", "n18446744073709551614", 1},
                                         // extended precision holds 64 bits: 23-digit neighbours are equal numbers
                                         TNameCase{"n12345678901234567890123", "n12345678901234567890124", 0},
                                         TNameCase{"n12345678901234567890123", "n22345678901234567890123", -1}));

TEST(vstCompareNodes, FoldersComeBeforeFilesWhateverTheirNames) {
  TFileNode folder, file, other;
  folder.IsFile = 0;
  folder.Name = "zzz";
  file.IsFile = 1;
  file.Name = "aaa";
  other.IsFile = 0;
  other.Name = "ZZZ";
  EXPECT_LT(vstCompareNodes(folder, file), 0);
  EXPECT_GT(vstCompareNodes(file, folder), 0);
  // Folders that differ only in case compare equal.
  EXPECT_EQ(vstCompareNodes(folder, other), 0);
}

TEST(SortTree, SortsEveryLevelStably) {
  TFileTree tree;
  AddNode(tree, nullptr, "/a.txt", 1);
  TTreeNode* b = AddNode(tree, nullptr, "/b", 0);
  AddNode(tree, nullptr, "/B", 0);
  for (const char* name : {"file10", "file2", "File2", "file1"}) AddNode(tree, b, name, 1);
  TTreeNode* z = AddNode(tree, b, "zdir", 0);
  AddNode(tree, b, "adir", 0);
  AddNode(tree, z, "x10", 1);
  AddNode(tree, z, "x9", 1);
  SortTree(tree);
  // Stability shows where names tie: "file2" stays before "File2", and "/b" before "/B", in the
  // order they were added.
  EXPECT_EQ(Outline(tree), "/b(adir zdir(x9 x10) file1 file2 File2 file10) /B /a.txt");
}

}  // namespace
