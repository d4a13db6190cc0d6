/*
 * Builds and compares path strings. NormalisePath gives paths one form before they are compared,
 * and NodePath climbs a tree-shaped node's parents to its top-level entry. TFlatPaths finds a flat
 * entry's folder by walking back through earlier entries, caching the last answer so an in-order
 * walk does not rescan. IsRootLoaded compares each root's normalised path with the normalised
 * request.
 */
#include "filelist/node_path.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "filelist/tree.h"

namespace {

constexpr char PathDelimiter = '/';

std::string WithoutTrailingDelimiter(std::string path) {
  if (path.size() > 1 && path.back() == PathDelimiter) path.pop_back();
  return path;
}

}  // namespace

std::string NormalisePath(std::string_view path) {
  std::string normal;
  normal.reserve(path.size());
  for (char c : path) {
    // Example: "//a//b/" becomes "/a/b/" here, and "/a/b" once the trailing delimiter goes.
    if (c == PathDelimiter && !normal.empty() && normal.back() == PathDelimiter) continue;
    normal.push_back(c);
  }
  return WithoutTrailingDelimiter(std::move(normal));
}

std::string FullPathOf(std::string_view path) {
  std::error_code error;
  std::filesystem::path full = std::filesystem::absolute(std::filesystem::path(path), error);
  if (error) full = std::filesystem::path(path);  // no working folder: keep the path as given
  // lexically_normal can leave a trailing delimiter ("/a/b/." gives "/a/b/"), which NormalisePath
  // then removes.
  return NormalisePath(full.lexically_normal().native());
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path;
  path.reserve(folder.size() + 1 + name.size());
  path.append(folder);
  // No second delimiter after a folder that already ends in one, so "/" and "etc" join as "/etc".
  if (!folder.empty() && folder.back() != PathDelimiter) path.push_back(PathDelimiter);
  path.append(name);
  return path;
}

std::string NodePath(const TFileTree& tree, const TTreeNode* node) {
  if (tree.IsRoot(node)) return node->Data.Name;
  std::vector<const TTreeNode*> chain;
  // The chain runs from the node up to the top-level entry, whose name is its full path;
  // RootNode() itself is left out.
  for (; node != tree.RootNode(); node = node->Parent()) chain.push_back(node);
  std::string path = chain.back()->Data.Name;
  for (auto link = chain.rbegin() + 1; link != chain.rend(); ++link) {
    if (!path.empty() && path.back() != PathDelimiter) path.push_back(PathDelimiter);
    path.append((*link)->Data.Name);
  }
  return WithoutTrailingDelimiter(std::move(path));
}

std::string NodePathFlat(const TFileTree& tree, const TTreeNode* node) { return TFlatPaths(tree).PathOf(node); }

const TTreeNode* TFlatPaths::FolderAbove(const TTreeNode* node) {
  // A lookup asks again for the entry it has just placed (a missing file is then
  // tested for being a folder); walking back from it would cost a step per entry above.
  if (node == FLast) return FFolder;
  const TTreeNode* folder = FTree.GetPrevious(node);
  // Files are skipped; meeting the previous lookup's entry lets its found folder stand for the
  // rest of the walk.
  while (folder && folder->Data.IsFile != 0) {
    if (folder == FLast) {
      folder = FFolder;
      break;
    }
    folder = FTree.GetPrevious(folder);
  }
  FLast = node;
  FFolder = folder;
  return folder;
}

std::string TFlatPaths::PathOf(const TTreeNode* node) {
  const TTreeNode* folder = FolderAbove(node);
  std::string_view folderName = folder ? std::string_view(folder->Data.Name) : std::string_view();
  return WithoutTrailingDelimiter(JoinPath(folderName, node->Data.Name));
}

bool IsRootLoaded(const TFileTree& tree, std::string_view path) {
  if (tree.IsEmpty()) return false;
  std::string wanted = NormalisePath(path);
  for (const TTreeNode* root = tree.GetFirst(); root; root = tree.GetNextSibling(root)) {
    if (NormalisePath(NodePath(tree, root)) == wanted) return true;
  }
  return false;
}
