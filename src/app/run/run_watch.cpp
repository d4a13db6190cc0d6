/*
 * Follows a run in bytes. Start totals the tree's file sizes and counts the files before `from` as
 * done. Each repaint of the current node first reports that node as reached, then reports its
 * bytes read.
 */
#include "app/run/run_watch.h"

#include "filelist/tree.h"

namespace {

std::int64_t FileBytes(const TTreeNode& node) {
  return node.Data.IsFile == 1 && node.Data.Size > 0 ? node.Data.Size : 0;
}

}  // namespace

void TRunWatch::Start(const TFileTree& tree, const TTreeNode* from) {
  std::int64_t before = 0;
  std::int64_t total = 0;
  bool reached = from == nullptr;
  for (const TTreeNode* node = tree.GetFirst(); node; node = tree.GetNext(node)) {
    // Once true it stays true, so `from` and every later file count only toward the total.
    reached = reached || node == from;
    total += FileBytes(*node);
    if (!reached) before += FileBytes(*node);
  }
  FRun.Start(total, FNow(), before);
  FTree = &tree;
  FCurrent = nullptr;
}

void TRunWatch::Repainted(const TTreeNode* node, const TTreeNode* current) {
  if (node == current && node != FCurrent) {
    FCurrent = node;
    FRun.NodeReached(FileBytes(*node), FNow());
  }
  if (node != FCurrent || !FTree) return;
  if (std::int64_t read = FTree->ProgressOf(node); read >= 0) FRun.FileRead(read, FNow());
}
