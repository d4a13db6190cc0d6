// After a finished check of a ".foh" list: what lies below the list's folders
// but is not in it, put into the tree at its place and marked new, by the same
// walk as the command line's check --new. The marks of listed entries and the
// counts stay as the check left them.

#include "app/list_upkeep/list_upkeep.h"
#include "app/list_upkeep/unlisted_entries.h"
#include "app/list_upkeep/updated_list.h"
#include "app/loading/list_loading.h"
#include "app/main_window_port.h"
#include "app/run/list_run.h"

namespace {

bool IsCheckedOwnList(const TFileTree& tree, VSTKind kind) {
  return kind == vkCheck && !tree.IsEmpty() && tree.GetFirst()->Data.Layout == nlTree;
}

}  // namespace

void TListUpkeep::ShowNewEntries() {
  if (!FShowsNewEntries || !IsCheckedOwnList(FTree, FHost.Kind()) || FHost.Status() != vsEnd) return;
  std::vector<TUnlistedEntry> unlisted;
  bool aborted = false;
  FLoading.ShowPrecheckWindow([&] {
    unlisted =
        FindUnlistedEntries(FTree, FPort, [this](const std::string& path) { return path == FLoading.CheckedList(); });
    aborted = FPort.Aborted();
  });
  if (aborted || unlisted.empty()) return;  // an aborted walk shows nothing rather than part

  TUpdatedList placed;
  std::int32_t folds = 0;
  std::int32_t files = 0;
  {
    TPaintingPause pause(FTree);
    InsertNewEntries(FTree, unlisted, placed);
    for (TTreeNode* node : placed.NewEntries) {
      node->Data.CheckCode = ncNew;
      ++(node->Data.IsFile == 1 ? files : folds);
      // Open, as the loaded list's folders are.
      if (node->Data.IsFile != 1) FTree.SetExpanded(node, true);
    }
  }
  FHost.RefreshFilterBar();
  FPort.ShowNewEntries(folds, files);
}
