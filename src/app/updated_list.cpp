#include "app/updated_list.h"

#include <unordered_map>

#include "app/entry_path.h"
#include "filelist/natural_order.h"
#include "filelist/node_path.h"
#include "filelist/tree.h"
#include "hashlist/list_paths.h"

namespace {

// A stored text from a dash on is the placeholder of a file that could not be
// read when the list was made: the list holds no digest of it.
bool HoldsUsableDigest(const std::string& digest) { return !digest.empty() && digest.front() != '-'; }

TTreeNode* CopyNode(TFileTree& updated, TTreeNode* parent, const TFileNode& listed) {
  TTreeNode* node = updated.InsertNode(parent, amAddChildLast);
  node->Data = listed;
  node->Data.CheckCode = ncNone;
  node->Data.Progress = -1;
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

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

TUpdatedList CopyListedEntries(const TFileTree& checked, TFileTree& updated, bool dropMissing, bool takeBad,
                               TListUpdate& report) {
  TUpdatedList list;
  std::unordered_map<const TTreeNode*, TTreeNode*> copies{{checked.RootNode(), updated.RootNode()}};
  const TTreeNode* node = checked.GetFirst();
  while (node) {
    const TFileNode& record = node->Data;
    if (dropMissing && record.CheckCode == ncMiss) {
      // Everything below a missing folder is missing too and goes with it.
      const TTreeNode* last = node;
      while (last->ChildCount() > 0) last = checked.GetLastChild(last);
      for (const TTreeNode* gone = node; gone != checked.GetNext(last); gone = checked.GetNext(gone)) {
        report.Dropped.push_back({EntryPath(checked, gone), gone->Data.IsFile != 1});
      }
      node = checked.GetNext(last);
      continue;
    }
    TTreeNode* copy = CopyNode(updated, copies.at(node->Parent()), record);
    if (record.IsFile != 1) {
      copies.emplace(node, copy);
    } else if (record.CheckCode != ncMiss &&
               ((takeBad && record.CheckCode == ncBad) || !HoldsUsableDigest(record.Digest))) {
      list.Renew.push_back(copy);
    } else {
      ++report.Kept;
    }
    node = checked.GetNext(node);
  }
  return list;
}

void InsertNewEntries(TFileTree& updated, const std::vector<TUnlistedEntry>& entries, TUpdatedList& list) {
  std::unordered_map<std::string, TTreeNode*> folders;
  for (TTreeNode* node = updated.GetFirst(); node; node = updated.GetNext(node)) {
    if (node->Data.IsFile != 1) folders.emplace(NormalisePath(NodePath(updated, node)), node);
  }
  // The entries of one folder come in the list's order, so each one's place
  // lies after the one put in before it.
  std::unordered_map<const TTreeNode*, TTreeNode*> lastInserted;
  for (const TUnlistedEntry& entry : entries) {
    auto folder = folders.find(FolderOf(entry.Path));
    if (folder == folders.end()) continue;  // its folder is a listed file that is kept as missing
    TTreeNode* parent = folder->second;
    TFileNode record;
    record.Layout = nlTree;
    record.IsFile = entry.IsFolder ? 0 : 1;
    record.Depth = static_cast<std::uint8_t>(parent->Data.Depth + 1);
    record.Name = std::string(LastPathName(entry.Path));
    record.Size = -1;
    record.Progress = -1;
    record.FoldCount = -1;
    record.FileCount = -1;
    TTreeNode*& after = lastInserted[parent];
    TTreeNode* point = InsertionPoint(updated, updated.GetFirstChild(parent), after, record);
    TTreeNode* node = point ? updated.InsertNode(point, amInsertAfter) : updated.InsertNode(parent, amAddChildFirst);
    node->Data = std::move(record);
    after = node;
    if (entry.IsFolder) folders.emplace(entry.Path, node);
    list.NewEntries.push_back(node);
  }
}

void CountRootEntries(TFileTree& updated) {
  TTreeNode* root = updated.GetFirst();
  if (!root || root->Data.IsFile == 1) return;
  root->Data.FoldCount = 0;
  root->Data.FileCount = 0;
  for (const TTreeNode* node = updated.GetNext(root); node; node = updated.GetNext(node)) {
    ++(node->Data.IsFile == 1 ? root->Data.FileCount : root->Data.FoldCount);
  }
}
