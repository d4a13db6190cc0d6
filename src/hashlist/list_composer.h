#pragma once
// A ".foh" list of one root, put together in memory: the body in pre-order
// with its self digest, and the header.

#include <string>
#include <string_view>
#include <vector>

#include "hashlist/list_date.h"

class TFileTree;
class TTreeNode;

struct TComposedList {
  std::string ListPath;
  // Header and body as the file holds them; empty when not even the root can be listed.
  std::string Text;
  // Full paths of entries left out because a list cannot hold their names; a
  // folder's subtree goes with it.
  std::vector<std::string> LeftOut;
};

// `root` must be a top-level node; `rootPath` is its full path.
TComposedList ComposeHashList(const TFileTree& tree, const TTreeNode* root, std::string_view algorithmName,
                              std::string_view rootPath, const TListDate& date);
