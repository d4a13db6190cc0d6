/*
 * Builds test trees and prints them on one line. AddNode adds a tree-layout node as the last child
 * of parent, or as a top-level node when parent is null, with its depth set one below its
 * parent's. Outline and OutlineBelow pass a string to AppendChildren, which walks children in
 * sibling order and recurses into each node that has children.
 */
#include "tree_outline.h"

namespace {

void AppendChildren(const TFileTree& tree, const TTreeNode* parent, bool visibleOnly, std::string& text) {
  bool first = true;
  for (const TTreeNode* node = tree.GetFirstChild(parent); node; node = tree.GetNextSibling(node)) {
    if (visibleOnly && !node->IsVisible()) continue;
    if (!first) text += ' ';
    first = false;
    text += node->Data.Name;
    if (visibleOnly && node->IsExpanded()) text += '+';
    if (node->ChildCount() == 0) continue;
    std::string inner;
    AppendChildren(tree, node, visibleOnly, inner);
    // A folder whose children are all hidden gets no empty parentheses.
    if (!inner.empty()) text += "(" + inner + ")";
  }
}

}  // namespace

TTreeNode* AddNode(TFileTree& tree, TTreeNode* parent, const std::string& name, std::uint8_t isFile, NodeCheck code) {
  TTreeNode* node = tree.InsertNode(parent ? parent : tree.RootNode(), amAddChildLast);
  node->Data.Layout = nlTree;
  node->Data.IsFile = isFile;
  node->Data.Depth = parent ? parent->Data.Depth + 1 : 0;
  node->Data.Name = name;
  node->Data.CheckCode = code;
  return node;
}

std::string Outline(const TFileTree& tree, bool visibleOnly) {
  return OutlineBelow(tree, tree.RootNode(), visibleOnly);
}

std::string OutlineBelow(const TFileTree& tree, const TTreeNode* parent, bool visibleOnly) {
  std::string text;
  AppendChildren(tree, parent, visibleOnly, text);
  return text;
}
