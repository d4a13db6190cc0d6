#pragma once
// Full paths of nodes, and the one test of whether a path is already listed.
// Paths are byte strings as the file system gives them; "/" alone is the
// file-system root and keeps its delimiter.

#include <string>
#include <string_view>

class TFileTree;
class TTreeNode;

// Repeated delimiters collapse to one and a trailing one goes, except in "/" itself.
std::string NormalisePath(std::string_view path);

// A path as the full path it names: a relative one is taken from the working
// folder, and "." and ".." are resolved by name, as a shell resolves them.
std::string FullPathOf(std::string_view path);

// `folder` and `name` joined by exactly one delimiter; just `name` when `folder` is empty.
std::string JoinPath(std::string_view folder, std::string_view name);

// A tree-shaped node's full path: its ancestors' names joined from the root down.
std::string NodePath(const TFileTree& tree, const TTreeNode* node);

// A flat list's file entry: the nearest folder entry above it, then its own name.
// An entry with no folder entry above it (a broken list) gives its bare name.
std::string NodePathFlat(const TFileTree& tree, const TTreeNode* node);

// NodePathFlat for entries met one after another: the folder entry found for
// one entry is where the search for the next starts, so a walk through a flat
// list in order takes one step per entry, not one per entry above it. The tree
// must not change while it is used.
class TFlatPaths final {
 public:
  explicit TFlatPaths(const TFileTree& tree) : FTree(tree) {}
  // The nearest folder entry above `node`; nullptr when there is none.
  const TTreeNode* FolderAbove(const TTreeNode* node);
  std::string PathOf(const TTreeNode* node);

 private:
  const TFileTree& FTree;
  const TTreeNode* FLast = nullptr;    // the entry whose folder entry was found last
  const TTreeNode* FFolder = nullptr;  // that folder entry
};

// True when some root's full path names the same place as `path`. Only roots count:
// a folder inside a listed root is not found.
bool IsRootLoaded(const TFileTree& tree, std::string_view path);
