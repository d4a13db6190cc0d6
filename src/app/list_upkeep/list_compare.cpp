/*
 * Marks a loaded list's entries against a second list read from a file instead of against the
 * disk, and adds what only that list holds as new entries. ReadListToCompare fills a tree from the
 * other list, which may be a hash list or a standard list. MarkAgainstList first drops earlier new
 * entries. It then indexes the other list by paths relative to its folder in TOtherList and marks
 * each checked entry through FileResult or FolderResult, which flag each entry they look up as
 * matched. The unmatched entries are then placed: at the end of a flat list, or in window order in
 * a tree.
 */
#include "app/list_upkeep/list_compare.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "app/entry_path.h"
#include "app/list_upkeep/unlisted_entries.h"
#include "app/list_upkeep/updated_list.h"
#include "filelist/folder_scan.h"
#include "filelist/natural_order.h"
#include "filelist/node_path.h"
#include "filelist/tree.h"
#include "hashlist/hash_list_reader.h"
#include "hashlist/list_paths.h"
#include "hashlist/list_text.h"
#include "hashlist/list_recognition.h"
#include "hashlist/list_window.h"
#include "hashlist/standard_list.h"
#include "hashlist/standard_list_tree.h"

namespace {

// The list read for comparing is never shown, so it asks nothing of a window.
class TUnshownList final : public TListWindow {
 public:
  void BringToFront() override {}
  void SetTreeLook(bool, int) override {}
};

// Digest texts as lists store them, in either case.
bool SameDigest(const std::string& a, const std::string& b) {
  // ranges::equal also needs equal lengths, so a digest that is only a prefix of the other never
  // matches.
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// The entries of the other list by their path relative to its folder, and
// every folder one of them lies in.
class TOtherList final {
 public:
  // Matched is set as soon as a checked entry looks this path up, whatever result follows; entries
  // left unmatched become the new entries.
  struct TEntry {
    std::string Path;
    const TTreeNode* Node;
    bool Matched = false;
  };

  // A node whose path equals the other list's folder gets an empty relative path and is skipped;
  // paths outside that folder stay whole and absolute.
  TOtherList(const TFileTree& tree, const std::string& listPath) {
    std::string folder = NormalisePath(ListFolderOf(listPath));
    TEntryPaths paths(tree);
    FEntries.reserve(tree.TotalCount());
    for (const TTreeNode* node = tree.GetFirst(); node; node = tree.GetNext(node)) {
      std::string path = PathInListFolder(paths.Of(node), folder);
      if (path.empty()) continue;
      if (node->Data.IsFile != 1) FFolders.insert(path);
      AddFoldersAbove(path);
      FEntries.push_back({std::move(path), node});
    }
    // Built once every path sits where it stays; a path listed twice counts once.
    FByPath.reserve(FEntries.size());
    // try_emplace keeps the first entry of a repeated path, so a later repeat is never found,
    // stays unmatched and is offered as a new entry.
    for (TEntry& entry : FEntries) FByPath.try_emplace(entry.Path, &entry);
  }

  TEntry* Find(const std::string& path) {
    auto found = FByPath.find(path);
    return found == FByPath.end() ? nullptr : found->second;
  }
  bool HoldsFolder(const std::string& path) const { return FFolders.contains(path); }
  std::vector<TEntry>& Entries() { return FEntries; }

 private:
  // For "a/b/c.txt" this adds "a/b", then "a". It stops at the first folder already present,
  // because that folder's own ancestors were added along with it.
  void AddFoldersAbove(std::string_view path) {
    for (std::size_t slash = path.rfind('/'); slash != std::string_view::npos; slash = path.rfind('/')) {
      path = path.substr(0, slash);
      if (!FFolders.emplace(path).second) break;  // its own folders are in already
    }
  }

  std::vector<TEntry> FEntries;
  // Keys are views into FEntries' Path strings, so FEntries must not grow once the map is built.
  std::unordered_map<std::string_view, TEntry*> FByPath;
  std::unordered_set<std::string> FFolders;
};

// Missing when the other list lacks the path or holds a folder there. Hashed only when either
// digest is unusable. Otherwise good, or bad with the other list's digest kept as Computed.
TEntryResult FileResult(const TFileNode& listed, TOtherList::TEntry* other) {
  if (!other) return {ncMiss, rrNotInOtherList};
  other->Matched = true;
  const TFileNode& theirs = other->Node->Data;
  // The entry is flagged before the kind test, so a folder at the same path is not also added as
  // new.
  if (theirs.IsFile != 1) return {ncMiss, rrOtherKind};
  if (!HoldsUsableDigest(listed.Digest) || !HoldsUsableDigest(theirs.Digest)) return {ncHashed};
  std::string digest = theirs.Digest.Text();
  if (SameDigest(listed.Digest.Text(), digest)) return {ncGood};
  return {ncBad, rrOtherListDigest, {.Computed = std::move(digest)}};
}

// A folder is present when the other list names it as a folder or lists anything below it. The
// list's own folder, with an empty path, is always present. Otherwise it is missing, with
// rrOtherKind when a file holds that path there.
TEntryResult FolderResult(const std::string& path, TOtherList& other) {
  TOtherList::TEntry* entry = other.Find(path);
  if (entry) entry->Matched = true;
  if (path.empty() || other.HoldsFolder(path)) return {ncNone};
  return {ncMiss, entry ? rrOtherKind : rrNotInOtherList};
}

// Entries marked new stand beside the list; a comparison shows its own.
void RemoveNewEntries(TFileTree& tree) {
  // Nodes are collected first and deleted after the walk, so the walk never steps on from a
  // deleted node.
  std::vector<TTreeNode*> beside;
  for (const TTreeNode* node = tree.GetFirst(); node;) {
    if (node->Data.CheckCode != ncNew) {
      node = tree.GetNext(node);
      continue;
    }
    beside.push_back(const_cast<TTreeNode*>(node));
    node = NextOutside(tree, node);
  }
  for (TTreeNode* node : beside) tree.DeleteNode(node);
}

// The window's order of a tree: a folder before what it holds, and among
// siblings folders first, then by name.
bool InListOrder(const TUnlistedEntry& a, const TUnlistedEntry& b) {
  // Example: "a/x.txt" against "a/b/y.txt" differ at level 1. There "b" is a folder by position
  // and "x.txt" is a file, so the second comes first.
  std::vector<std::string_view> first = SplitText(a.Path, '/');
  std::vector<std::string_view> second = SplitText(b.Path, '/');
  auto [at, other] = std::ranges::mismatch(first, second);
  std::size_t level = static_cast<std::size_t>(at - first.begin());
  // When one path is a prefix of the other, the shorter one, the folder, comes first; equal paths
  // order neither way.
  if (level == first.size() || level == second.size()) return first.size() < second.size();
  // A component that is not the last is a folder by its position; the last one is a folder only
  // when the entry says so.
  bool firstIsFolder = level + 1 < first.size() || a.IsFolder;
  bool secondIsFolder = level + 1 < second.size() || b.IsFolder;
  if (firstIsFolder != secondIsFolder) return firstIsFolder;
  return CompareNames(*at, *other) < 0;
}

TTreeNode* AddFlatEntry(TFileTree& tree, std::uint8_t isFile, std::string name) {
  // Appended as the last child of the root, with size -1 for unknown.
  TTreeNode* node = tree.InsertNode(tree.RootNode(), amAddChildLast);
  TFileNode& record = node->Data;
  record.Layout = nlFlat;
  record.IsFile = isFile;
  record.Name = std::move(name);
  record.Size = -1;
  return node;
}

// A flat list's files follow their folder entry, so the new files go last,
// below an entry of the list's own folder.
std::vector<TTreeNode*> AddFlatNewFiles(TFileTree& tree, const std::string& folder,
                                        const std::vector<TUnlistedEntry>& entries) {
  std::vector<TTreeNode*> added;
  TFlatPaths paths(tree);
  const TTreeNode* last = tree.GetLastChild(tree.RootNode());
  // The folder entry the new files would fall under: the last entry itself when it is a folder,
  // otherwise the folder entry above it, and none when the list is empty.
  const TTreeNode* above = last && last->Data.IsFile != 1 ? last : last ? paths.FolderAbove(last) : nullptr;
  bool hasFiles = std::ranges::any_of(entries, [](const TUnlistedEntry& entry) { return !entry.IsFolder; });
  // The list's folder entry is added only when there are files to add and the folder above is
  // absent or names another folder, compared as normalised paths.
  if (hasFiles && (!above || NormalisePath(above->Data.Name) != folder)) AddFlatEntry(tree, 0, folder);
  for (const TUnlistedEntry& entry : entries) {
    if (entry.IsFolder) continue;  // a flat list names files only below its folder entries
    TTreeNode* node = AddFlatEntry(tree, 1, entry.Path);
    node->Data.CheckCode = ncNew;
    added.push_back(node);
  }
  return added;
}

}  // namespace

// For folder "/data", "/data/a/b.txt" gives "a/b.txt", while "/database/x" stays whole because the
// character after the prefix must be '/'. An empty or root folder only loses the leading slash.
std::string PathInListFolder(const std::string& fullPath, std::string_view folder) {
  std::string path = NormalisePath(fullPath);
  if (path == folder) return {};
  if (folder.empty() || folder == "/") return path.substr(path.front() == '/' ? 1 : 0);
  if (path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/') {
    return path.substr(folder.size() + 1);
  }
  return path;
}

// Returns the list's algorithm. When a standard list's algorithm cannot be told, it is read again
// as `expected` only if that is among the candidates; otherwise the exception goes to the caller.
TListAlgo ReadListToCompare(TFileTree& tree, const std::string& path, TListAlgo expected, TPrecheckView& precheck) {
  TUnshownList unshown;
  if (IsHashListFile(path)) {
    TScanCounters counters;
    return LoadHashList(tree, path, &precheck, unshown, counters, etNever);
  }
  TStandardList list;
  try {
    list = ReadStandardList(path, laUnknown);
  } catch (const TStandardAlgoUnknown& unknown) {
    if (std::ranges::find(unknown.Candidates, expected) == unknown.Candidates.end()) throw;
    list = ReadStandardList(path, expected);
  }
  BuildStandardListTree(tree, list, path, precheck, unshown, etNever);
  return list.Algo;
}

std::vector<TTreeNode*> MarkAgainstList(TFileTree& checked, const std::string& checkedList, const TFileTree& other,
                                        const std::string& otherList) {
  // Done first, so earlier new entries are neither marked nor matched again.
  RemoveNewEntries(checked);
  TOtherList theirs(other, otherList);
  std::string folder = NormalisePath(ListFolderOf(checkedList));
  {
    TEntryPaths paths(checked);
    for (TTreeNode* node = checked.GetFirst(); node; node = checked.GetNext(node)) {
      // Each tree's paths are taken relative to its own list's folder, so lists in different
      // folders compare by their layout.
      std::string path = PathInListFolder(paths.Of(node), folder);
      checked.MarkResult(node, node->Data.IsFile == 1 ? FileResult(node->Data, theirs.Find(path))
                                                      : FolderResult(path, theirs));
    }
  }
  std::vector<TUnlistedEntry> onlyTheirs;
  for (const TOtherList::TEntry& entry : theirs.Entries()) {
    // A path outside the other list's folder has no place in this one.
    if (entry.Matched || entry.Path.front() == '/') continue;
    onlyTheirs.push_back({entry.Path, entry.Node->Data.IsFile != 1, false});
  }
  if (onlyTheirs.empty()) return {};
  // The layout is read from the first node. A flat list gets only the files, in the other list's
  // order and unsorted.
  if (checked.GetFirst()->Data.Layout == nlFlat) return AddFlatNewFiles(checked, folder, onlyTheirs);

  // Sorted on relative paths before joining the folder, so that a folder comes before what it
  // holds.
  std::ranges::sort(onlyTheirs, InListOrder);
  for (TUnlistedEntry& entry : onlyTheirs) entry.Path = JoinPath(folder, entry.Path);
  TUpdatedList placed;
  InsertNewEntries(checked, onlyTheirs, placed);
  for (TTreeNode* node : placed.NewEntries) node->Data.CheckCode = ncNew;
  return placed.NewEntries;
}
