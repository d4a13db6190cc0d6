/*
 * The full disk path of a node, taken from the flat list's entries or the tree's ancestors.
 */
#include "app/entry_path.h"

#include "filelist/tree.h"

std::string TEntryPaths::Of(const TTreeNode* node) {
  const TFileNode& record = node->Data;
  if (record.Layout != nlFlat) return NodePath(FTree, node);
  return record.IsFile == 1 ? FFlat.PathOf(node) : record.Name.Text();
}
