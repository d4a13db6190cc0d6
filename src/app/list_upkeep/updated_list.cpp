#include "app/list_upkeep/updated_list.h"

#include <string_view>
#include <unordered_map>

#include "app/entry_path.h"
#include "app/list_upkeep/unlisted_entries.h"
#include "filelist/natural_order.h"
#include "filelist/node_path.h"
#include "filelist/tree.h"
#include "hashlist/list_paths.h"

namespace {

TTreeNode* CopyNode(TFileTree& updated, TTreeNode* parent, const TFileNode& listed) {
  TTreeNode* node = updated.InsertNode(parent, amAddChildLast);
  node->Data = listed;
  node->Data.CheckCode = ncNone;
  node->Data.Reason = rrNone;
  return node;
}

// The node after the last sibling of `first` on that the new record sorts at or
// after; nullptr when it goes first.
TTreeNode* InsertionPoint(const TFileTree& tree, TTreeNode* first, TTreeNode* after, const TFileNode& record) {
  TTreeNode* point = after;
  for (TTreeNode* sibling = after ? tree.GetNextSibling(after) : first; sibling;
       sibling = tree.GetNextSibling(sibling)) {
    if (vstCompareNodes(sibling->Data, record) > 0) break;
    point = sibling;
  }
  return point;
}

// A BAD file taken as it is now: a check that read it has its digest already;
// one of another size is read again.
void TakeBadFile(const TFileTree& checked, const TTreeNode* listed, TTreeNode* copy, TUpdatedList& list,
                 TListUpdate& report) {
  const TResultDetails* details = checked.ResultDetailsOf(listed);
  if (listed->Data.Reason != rrDigestDiffers || !details || details->Computed.empty()) {
    list.Renew.push_back(copy);
    return;
  }
  copy->Data.Digest = details->Computed;
  report.Renewed.push_back(NodePath(checked, listed));
}

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Puts new entries into the updated tree below their folders.
class TNewEntryPlacer final {
 public:
  TNewEntryPlacer(TFileTree& updated, TUpdatedList& list) : FTree(updated), FList(list) {
    for (TTreeNode* node = updated.GetFirst(); node; node = updated.GetNext(node)) {
      if (node->Data.IsFile != 1) FFolders.emplace(NormalisePath(NodePath(updated, node)), node);
    }
  }

  void Place(const std::string& path, bool isFolder) {
    TTreeNode* parent = FolderAt(FolderOf(path));
    if (!parent) return;
    TFileNode record;
    record.Layout = nlTree;
    record.IsFile = isFolder ? 0 : 1;
    record.Depth = static_cast<std::uint8_t>(parent->Data.Depth + 1);
    record.Name = std::string(LastPathName(path));
    record.Size = -1;
    // The entries of one folder come in the list's order, so each one's place
    // lies after the one put in before it.
    TTreeNode*& after = FLastPlaced[parent];
    TTreeNode* point = InsertionPoint(FTree, FTree.GetFirstChild(parent), after, record);
    TTreeNode* node = point ? FTree.InsertNode(point, amInsertAfter) : FTree.InsertNode(parent, amAddChildFirst);
    node->Data = std::move(record);
    after = node;
    if (isFolder) FFolders.emplace(path, node);
    FList.NewEntries.push_back(node);
  }

 private:
  // A folder that the list holds as a file, which is gone, is new when something
  // new lies in it; the list's root is always there.
  TTreeNode* FolderAt(const std::string& path) {
    if (auto folder = FFolders.find(path); folder != FFolders.end()) return folder->second;
    if (FolderOf(path) == path) return nullptr;
    Place(path, true);
    auto placed = FFolders.find(path);
    return placed == FFolders.end() ? nullptr : placed->second;
  }

  TFileTree& FTree;
  TUpdatedList& FList;
  std::unordered_map<std::string, TTreeNode*> FFolders;  // by full path
  std::unordered_map<const TTreeNode*, TTreeNode*> FLastPlaced;
};

}  // namespace

TUpdatedList CopyListedEntries(const TFileTree& checked, TFileTree& updated, bool dropMissing, bool takeBad,
                               TListUpdate& report) {
  TUpdatedList list;
  std::unordered_map<const TTreeNode*, TTreeNode*> copies{{checked.RootNode(), updated.RootNode()}};
  // The copies made in each folder by name, so that a name listed again is found;
  // the names are the checked list's own, which stay as they are meanwhile.
  std::unordered_map<const TTreeNode*, std::unordered_map<std::string_view, TTreeNode*>> named;
  const TTreeNode* node = checked.GetFirst();
  while (node) {
    const TFileNode& record = node->Data;
    // Shown beside the list, or not there as listed; the walk for new entries finds what is there.
    if (record.CheckCode == ncNew || IsReplacedEntry(record)) {
      node = NextOutside(checked, node);
      continue;
    }
    if (dropMissing && record.CheckCode == ncMiss) {
      // Everything below a missing folder is missing too and goes with it.
      const TTreeNode* after = NextOutside(checked, node);
      for (const TTreeNode* gone = node; gone != after; gone = checked.GetNext(gone)) {
        report.Dropped.push_back({NodePath(checked, gone), gone->Data.IsFile != 1});
      }
      node = after;
      continue;
    }
    TTreeNode* parent = copies.at(node->Parent());
    auto [first, isFirst] = named[parent].try_emplace(record.Name, nullptr);
    if (!isFirst) {
      report.Duplicates.push_back({NodePath(checked, node), record.IsFile != 1});
      if (record.IsFile != 1 && first->second->Data.IsFile != 1) {
        copies.emplace(node, first->second);  // what it holds joins the first
        node = checked.GetNext(node);
      } else {
        node = NextOutside(checked, node);
      }
      continue;
    }
    TTreeNode* copy = CopyNode(updated, parent, record);
    first->second = copy;
    if (record.IsFile != 1) {
      copies.emplace(node, copy);
    } else if (takeBad && record.CheckCode == ncBad) {
      TakeBadFile(checked, node, copy, list, report);
    } else if (record.CheckCode == ncUnreadable) {
      // It keeps its stored digest and is named with why among the listed findings, not kept unseen.
    } else if (record.CheckCode != ncMiss && !HoldsUsableDigest(record.Digest)) {
      list.Renew.push_back(copy);
    } else {
      ++report.Kept;
    }
    node = checked.GetNext(node);
  }
  return list;
}

void InsertNewEntries(TFileTree& updated, const std::vector<TUnlistedEntry>& entries, TUpdatedList& list) {
  TNewEntryPlacer placer(updated, list);
  for (const TUnlistedEntry& entry : entries) placer.Place(entry.Path, entry.IsFolder);
}

void CountRootEntries(TFileTree& updated) {
  TTreeNode* root = updated.GetFirst();
  if (!root || root->Data.IsFile == 1) return;
  TRootCounts counts{.FoldCount = 0, .FileCount = 0};
  for (const TTreeNode* node = updated.GetNext(root); node; node = updated.GetNext(node)) {
    ++(node->Data.IsFile == 1 ? counts.FileCount : counts.FoldCount);
  }
  updated.SetCounts(root, counts);
}
