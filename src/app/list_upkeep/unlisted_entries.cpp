#include "app/list_upkeep/unlisted_entries.h"

#include <algorithm>
#include <array>
#include <compare>
#include <iterator>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "app/entry_path.h"
#include "app/main_window_port.h"
#include "digest/hash.h"
#include "filelist/natural_order.h"
#include "filelist/node_path.h"
#include "filelist/precheck_view.h"
#include "filelist/tree.h"
#include "hashlist/scan_exclusion.h"

namespace {

// A listed file's path by the first 16 bytes of its SHA-256. A million listed
// files then cost 16 bytes each rather than a string and a hash-table node. A
// file hides behind a listed one only if its path has the same 128 bits, which
// no one can arrange, whereas a name planted to match a fast hash could.
struct TPathMark {
  std::array<std::uint8_t, 16> Bytes;

  explicit TPathMark(std::string_view path) {
    static const TDigestDescriptor& sha256 = *FindDigest(daSHA256);
    TDigestContext context;
    sha256.Init(context);
    sha256.Update(context, path.data(), static_cast<std::int32_t>(path.size()));
    TDigest digest;
    sha256.Final(context, digest);
    std::copy_n(digest, Bytes.size(), Bytes.begin());
  }
  auto operator<=>(const TPathMark&) const = default;
};

// Every path the list holds, by kind, with the folders its entries lie in. An
// entry of another kind now stands where a listed one did: what is there is
// unlisted, and so is everything below it.
struct TListedPaths {
  std::vector<TPathMark> Files;  // sorted
  std::unordered_set<std::string> Folders;

  bool Contains(const std::string& path, bool isFolder) const {
    return isFolder ? Folders.contains(path) : std::binary_search(Files.begin(), Files.end(), TPathMark(path));
  }
};

TListedPaths ListedPaths(const TFileTree& list) {
  TListedPaths listed;
  TEntryPaths paths(list);
  const TTreeNode* node = list.GetFirst();
  while (node) {
    const TFileNode& record = node->Data;
    if (record.CheckCode == ncNew || IsReplacedEntry(record)) {  // not in the list, or not there as listed
      node = NextOutside(list, node);
      continue;
    }
    std::string path = NormalisePath(paths.Of(node));
    if (record.IsFile == 1) {
      listed.Files.emplace_back(path);
    } else if (!listed.Folders.insert(path).second) {
      node = list.GetNext(node);
      continue;
    }
    for (std::size_t slash = path.rfind('/'); slash != std::string::npos && slash != 0; slash = path.rfind('/')) {
      path.resize(slash);
      if (!listed.Folders.insert(path).second) break;
    }
    node = list.GetNext(node);
  }
  std::sort(listed.Files.begin(), listed.Files.end());
  return listed;
}

bool LiesBelow(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() && path.starts_with(folder) && (folder == "/" || path[folder.size()] == '/');
}

std::vector<std::string> FolderRoots(const TFileTree& list) {
  std::vector<std::string> roots;
  TEntryPaths paths(list);
  for (const TTreeNode* node = list.GetFirst(); node; node = list.GetNextSibling(node)) {
    if (node->Data.IsFile == 1) continue;
    std::string path = NormalisePath(paths.Of(node));
    bool inside = false;
    for (const std::string& root : roots) inside = inside || root == path || LiesBelow(path, root);
    if (!inside) roots.push_back(path);
  }
  return roots;
}

// What the disk holds below a root that the list does not, gathered folder by
// folder as the walk finishes each one, in the list's order (folders first,
// natural names). A folder's entries are deleted once gathered, so the walk
// holds the folders on its way down and one folder's entries, never the whole
// disk beside the list.
class TUnlistedGathering final {
 public:
  TUnlistedGathering(TFileTree& disk, const TListedPaths& listed) : FDisk(disk), FListed(listed) {}

  void FolderListed(TTreeNode* folder) { FBelow[folder] = Gather(folder); }

  void RootListed(TTreeNode* root, std::vector<TUnlistedEntry>& unlisted) {
    Note(root, unlisted);
    std::vector<TUnlistedEntry> below = Gather(root);
    std::move(below.begin(), below.end(), std::back_inserter(unlisted));
  }

 private:
  void Note(const TTreeNode* node, std::vector<TUnlistedEntry>& unlisted) const {
    std::string path = NodePath(FDisk, node);
    bool isFolder = node->Data.IsFile != 1;
    if (FListed.Contains(path, isFolder)) return;
    // The walk marks a folder it could not list unreadable and holds nothing below it.
    bool unlistable = isFolder && node->Data.CheckCode == ncUnreadable;
    unlisted.push_back({std::move(path), isFolder, unlistable});
  }

  // The unlisted entries below `folder`, whose subfolders are gathered already;
  // its entries go once they are.
  std::vector<TUnlistedEntry> Gather(TTreeNode* folder) {
    std::vector<const TTreeNode*> children;
    for (const TTreeNode* child = FDisk.GetFirstChild(folder); child; child = FDisk.GetNextSibling(child)) {
      children.push_back(child);
    }
    std::stable_sort(children.begin(), children.end(),
                     [](const TTreeNode* a, const TTreeNode* b) { return vstCompareNodes(a->Data, b->Data) < 0; });
    std::vector<TUnlistedEntry> unlisted;
    for (const TTreeNode* child : children) {
      Note(child, unlisted);
      if (auto found = FBelow.find(child); found != FBelow.end()) {
        std::move(found->second.begin(), found->second.end(), std::back_inserter(unlisted));
        FBelow.erase(found);
      }
    }
    // The last first, so no sibling moves up a row.
    while (TTreeNode* child = FDisk.GetLastChild(folder)) FDisk.DeleteNode(child);
    FDisk.FitChildren(folder);
    return unlisted;
  }

  TFileTree& FDisk;
  const TListedPaths& FListed;
  std::unordered_map<const TTreeNode*, std::vector<TUnlistedEntry>> FBelow;
};

}  // namespace

bool IsReplacedEntry(const TFileNode& record) { return record.CheckCode == ncMiss && record.Reason == rrOtherKind; }

const TTreeNode* NextOutside(const TFileTree& tree, const TTreeNode* node) {
  for (; node && node != tree.RootNode(); node = node->Parent()) {
    if (const TTreeNode* sibling = tree.GetNextSibling(node)) return sibling;
  }
  return nullptr;
}

std::vector<TUnlistedEntry> FindUnlistedEntries(const TFileTree& list, TPrecheckView& precheck,
                                                const TLeftOutTest& alsoLeaveOut) {
  TListedPaths listed = ListedPaths(list);
  std::vector<TUnlistedEntry> unlisted;
  for (const std::string& root : FolderRoots(list)) {
    // A list of full paths lies below "/": walking the whole file system for
    // what it does not hold would take hours and find everything.
    if (root == "/") {
      precheck.ShowMessageBox("The list names its files by their full paths, so the files and folders it does not hold "
                              "are not looked for: that would walk the whole file system.",
                              "Warning", WarningOk);
      continue;
    }
    TFileTree disk;
    TScanCounters counters;
    TScanExclusion exclusion(root);
    TLeftOutTest leftOutOfRoot = exclusion.Test();
    auto leaveOut = [&](const std::string& path) { return alsoLeaveOut(path) || leftOutOfRoot(path); };
    TUnlistedGathering gathering(disk, listed);
    TFolderScan scan(disk, &precheck, counters, leaveOut);
    scan.SetFolderListed([&gathering](TTreeNode* folder) { gathering.FolderListed(folder); });
    TTreeNode* top = scan.AddPath(nullptr, root, 0, 0);
    exclusion.TellLeftOut(precheck);
    if (top) gathering.RootListed(top, unlisted);
  }
  return unlisted;
}
