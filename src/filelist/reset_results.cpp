/*
 * Walks every node in pre-order with painting paused, clearing each file's digest and progress and
 * sending hashed files back to waiting; folders are skipped.
 */
#include "filelist/reset_results.h"

#include "filelist/assertion.h"
#include "filelist/tree.h"

void ResetResults(TFileTree& tree) {
  if (tree.IsEmpty()) return;
  TPaintingPause pause(tree);
  for (TTreeNode* node = tree.GetFirst(); node; node = tree.GetNext(node)) {
    TFileNode& record = node->Data;
    if (record.IsFile == 0) continue;
    Require(record.IsFile == 1, "Unit2", 283);
    record.Digest.clear();
    tree.SetProgress(node, -1);
    if (record.CheckCode == ncHashed) record.CheckCode = ncWait;
  }
  tree.Select(tree.GetFirst());
  tree.ScrollIntoView(tree.GetFirst(), false);
}
