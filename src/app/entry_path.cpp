#include "app/entry_path.h"

#include "filelist/node_path.h"
#include "filelist/tree.h"

std::string EntryPath(const TFileTree& tree, const TTreeNode* node) {
  const TFileNode& record = node->Data;
  if (record.Layout != nlFlat) return NodePath(tree, node);
  return record.IsFile == 1 ? NodePathFlat(tree, node) : record.Name;
}
