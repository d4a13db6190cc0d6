/*
 * Collects the paths the list holds, walks each outermost folder of the list on disk with the
 * exclusions of a calculation's scan, and keeps every scanned entry whose path is not among them.
 * ListedPaths and FolderRoots read the list through TEntryPaths and normalise its paths. Each root
 * gets its own exclusion, scan tree and counters, and its exclusion tells the precheck view what
 * it left out once that root's scan is done.
 */
#include "app/unlisted_entries.h"

#include <unordered_set>

#include "app/entry_path.h"
#include "filelist/natural_order.h"
#include "filelist/node_path.h"
#include "filelist/precheck_view.h"
#include "filelist/tree.h"
#include "hashlist/scan_exclusion.h"

namespace {

// Every path the list holds, with the folders its entries lie in.
std::unordered_set<std::string> ListedPaths(const TFileTree& list) {
  std::unordered_set<std::string> listed;
  TEntryPaths paths(list);
  for (const TTreeNode* node = list.GetFirst(); node; node = list.GetNext(node)) {
    if (node->Data.CheckCode == ncNew) continue;  // shown beside the list, not in it
    std::string path = NormalisePath(paths.Of(node));
    // insert returns false once a path is already present, which ends the climb because its
    // folders went in with it. Example: after /a/b/c.txt, adding /a/b/d.txt inserts only itself
    // and stops at /a/b. The climb never adds "/" itself.
    while (listed.insert(path).second) {
      std::size_t slash = path.rfind('/');
      if (slash == std::string::npos || slash == 0) break;
      path.resize(slash);
    }
  }
  return listed;
}

bool LiesBelow(const std::string& path, const std::string& folder) {
  // Only a strict descendant counts: /a/bc is not below /a, because the character after the prefix
  // must be a slash, while "/" already ends in one.
  return path.size() > folder.size() && path.starts_with(folder) && (folder == "/" || path[folder.size()] == '/');
}

std::vector<std::string> FolderRoots(const TFileTree& list) {
  std::vector<std::string> roots;
  TEntryPaths paths(list);
  // Only top-level entries are read; an entry is skipped as a root when an earlier root equals it
  // or holds it.
  for (const TTreeNode* node = list.GetFirst(); node; node = list.GetNextSibling(node)) {
    if (node->Data.IsFile == 1) continue;
    std::string path = NormalisePath(paths.Of(node));
    bool inside = false;
    for (const std::string& root : roots) inside = inside || root == path || LiesBelow(path, root);
    if (!inside) roots.push_back(path);
  }
  return roots;
}

}  // namespace

std::vector<TUnlistedEntry> FindUnlistedEntries(const TFileTree& list, TPrecheckView& precheck,
                                                const TLeftOutTest& alsoLeaveOut) {
  std::unordered_set<std::string> listed = ListedPaths(list);
  std::vector<TUnlistedEntry> unlisted;
  for (const std::string& root : FolderRoots(list)) {
    TFileTree disk;
    TScanCounters counters;
    TScanExclusion exclusion(root);
    TLeftOutTest leftOutOfRoot = exclusion.Test();
    // An entry is left out when either the caller's test or the root's own exclusion accepts it.
    auto leaveOut = [&](const std::string& path) { return alsoLeaveOut(path) || leftOutOfRoot(path); };
    TFolderScan(disk, &precheck, counters, leaveOut).AddPath(nullptr, root, 0, 0);
    exclusion.TellLeftOut(precheck);
    SortTree(disk);
    for (const TTreeNode* node = disk.GetFirst(); node; node = disk.GetNext(node)) {
      std::string path = NodePath(disk, node);
      // The lookup also matches folders that hold a listed file, so such a folder is not reported.
      if (!listed.contains(path)) unlisted.push_back({std::move(path), node->Data.IsFile != 1});
    }
  }
  return unlisted;
}
