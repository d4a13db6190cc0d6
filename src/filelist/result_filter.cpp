#include "filelist/result_filter.h"

#include "filelist/assertion.h"
#include "filelist/tree.h"

namespace {

// A flat list's file entries hang under the folder entry listed above them.
void ShowFlatFolderOf(TFileTree& tree, TTreeNode* entry) {
  if (entry->Data.IsFile == 0) return;
  TTreeNode* folder = tree.GetPrevious(entry);
  while (folder && folder->Data.IsFile != 0) folder = tree.GetPrevious(folder);
  if (folder) tree.SetVisible(folder, true);
}

// Parents come before their children in pre-order, so an ancestor hidden a moment
// ago is shown again here; the walk stops at the first one already shown.
void ShowAncestorsOf(TFileTree& tree, TTreeNode* node) {
  for (TTreeNode* up = node->Parent(); up != tree.RootNode() && !up->IsVisible(); up = up->Parent()) {
    tree.SetVisible(up, true);
    tree.SetExpanded(up, true);
  }
}

}  // namespace

TPresentResults RebuildPresentResults(TFileTree& tree) {
  TPaintingPause pause(tree);
  TPresentResults present = tree.IsEmpty() ? 0 : 1u << AllResults;
  for (const TTreeNode* node = tree.GetFirst(); node; node = tree.GetNext(node)) {
    if (node->Data.CheckCode < 16) present |= 1u << node->Data.CheckCode;
  }
  return present;
}

void ApplyFilter(TFileTree& tree, NodeCheck code) {
  Require(!tree.IsEmpty(), "Unit1", 1219);
  TPaintingPause pause(tree);
  tree.Select(tree.GetFirst());
  tree.ScrollIntoView(tree.GetFirst(), false);
  for (TTreeNode* node = tree.GetFirst(); node; node = tree.GetNext(node)) {
    if (code == AllResults) {
      tree.SetVisible(node, true);
    } else if (node->Data.CheckCode != code) {
      tree.SetVisible(node, false);
    } else {
      tree.SetVisible(node, true);
      switch (node->Data.Layout) {
        case nlFlat:
          ShowFlatFolderOf(tree, node);
          break;
        case nlTree:
          ShowAncestorsOf(tree, node);
          break;
        default:
          Require(false, "Unit1", 1244);
      }
    }
  }
}
