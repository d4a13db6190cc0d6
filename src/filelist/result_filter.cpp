#include "filelist/result_filter.h"

#include "filelist/assertion.h"
#include "filelist/tree.h"

namespace {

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
  // A flat list's file entries hang under the folder entry listed last before
  // them; the walk keeps it at hand rather than looking back for it per entry.
  TTreeNode* flatFolder = nullptr;
  for (TTreeNode* node = tree.GetFirst(); node; node = tree.GetNext(node)) {
    if (node->Data.Layout == nlFlat && node->Data.IsFile == 0) flatFolder = node;
    if (code == AllResults) {
      tree.SetVisible(node, true);
    } else if (node->Data.CheckCode != code) {
      tree.SetVisible(node, false);
    } else {
      tree.SetVisible(node, true);
      switch (node->Data.Layout) {
        case nlFlat:
          if (node->Data.IsFile != 0 && flatFolder) tree.SetVisible(flatFolder, true);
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
