#pragma once
// The full path on disk of any node of the list, whichever shape the list has.

#include <string>

#include "filelist/node_path.h"

class TFileTree;
class TTreeNode;

// A flat list's folder entry holds its full path and its file entries follow
// their folder entry; a tree's node joins its ancestors' names. Nodes met in
// the tree's order cost a step each, however long a flat list is.
class TEntryPaths final {
 public:
  explicit TEntryPaths(const TFileTree& tree) : FTree(tree), FFlat(tree) {}
  std::string Of(const TTreeNode* node);

 private:
  const TFileTree& FTree;
  TFlatPaths FFlat;
};
