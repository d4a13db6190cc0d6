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

// True when some root's full path names the same place as `path`. Only roots count:
// a folder inside a listed root is not found.
bool IsRootLoaded(const TFileTree& tree, std::string_view path);
