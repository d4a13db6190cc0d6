/*
 * Tests ResetResults on hand-built trees. Each file's digest and progress are cleared, a hashed
 * code goes back to waiting while other codes stay, folder digests are kept, the first node ends
 * up selected and painting is resumed. An empty tree leaves nothing selected. A node whose IsFile
 * is neither 0 nor 1 raises TAssertionFailure.
 */
#include "filelist/reset_results.h"

#include <gtest/gtest.h>

#include "filelist/assertion.h"
#include "tree_outline.h"

namespace {

TEST(ResetResults, ClearsComputedResultsAndKeepsFindings) {
  TFileTree tree;
  TTreeNode* root = AddNode(tree, nullptr, "/r", 0);
  root->Data.Digest = "folders keep this";
  struct {
    NodeCheck Before, After;
  } const cases[] = {{ncHashed, ncWait}, {ncWait, ncWait}, {ncGood, ncGood},
                     {ncBad, ncBad},     {ncMiss, ncMiss}, {ncUnreadable, ncUnreadable}};
  std::vector<TTreeNode*> files;
  for (const auto& c : cases) {
    TTreeNode* file = AddNode(tree, root, "f", 1, c.Before);
    file->Data.Digest = "0123ABCD";
    tree.SetProgress(file, 10);
    files.push_back(file);
  }
  ResetResults(tree);
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(files[i]->Data.CheckCode, cases[i].After) << i;
    EXPECT_EQ(files[i]->Data.Digest, "");
    EXPECT_EQ(tree.ProgressOf(files[i]), -1);
  }
  EXPECT_EQ(root->Data.Digest, "folders keep this");
  EXPECT_EQ(tree.GetFirstSelected(), root);
  EXPECT_FALSE(tree.IsPaintingSuspended());
}

TEST(ResetResults, AnEmptyTreeSelectsNothing) {
  TFileTree tree;
  ResetResults(tree);
  EXPECT_EQ(tree.GetFirstSelected(), nullptr);
}

TEST(ResetResults, ANodeNeitherFileNorFolderIsAnAssertionFailure) {
  TFileTree tree;
  AddNode(tree, nullptr, "/r", 0);
  AddNode(tree, tree.GetFirst(), "odd", 2);
  try {
    ResetResults(tree);
    FAIL() << "no assertion failure";
  } catch (const TAssertionFailure& failure) {
    EXPECT_STREQ(failure.what(), "Assertion failure (Unit2, line 283)");
  }
  // Painting must be resumed even when the reset leaves by an exception.
  EXPECT_FALSE(tree.IsPaintingSuspended());
}

}  // namespace
