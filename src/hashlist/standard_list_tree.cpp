#include "hashlist/standard_list_tree.h"

#include <set>
#include <string_view>

#include "filelist/assertion.h"
#include "filelist/disk_test.h"
#include "filelist/node_path.h"
#include "filelist/precheck_view.h"
#include "filelist/tree.h"
#include "hashlist/list_paths.h"
#include "hashlist/list_window.h"
#include "hashlist/standard_list.h"

namespace {

void FillRecord(TFileNode& record, std::uint8_t isFile, std::string name) {
  record.Layout = nlFlat;
  record.IsFile = isFile;
  record.Depth = 0;
  record.Name = std::move(name);
  record.Size = -1;
  record.Progress = -1;
  record.FoldCount = -1;
  record.FileCount = -1;
}

std::int32_t FoldersLedThrough(const TStandardList& list) {
  std::set<std::string_view> folders;
  for (const TStandardEntry& entry : list.Entries) {
    std::string_view name = entry.Name;
    for (std::size_t slash = name.rfind('/'); slash != std::string_view::npos; slash = name.rfind('/')) {
      name = name.substr(0, slash);
      if (!folders.insert(name).second) break;  // its parents are in already
    }
  }
  return static_cast<std::int32_t>(folders.size());
}

}  // namespace

void BuildStandardListTree(TFileTree& tree, const TStandardList& list, const std::string& listPath,
                           TPrecheckView& precheck, TListWindow& window) {
  Require(tree.IsEmpty(), "Unit2", 777);
  window.SetTreeLook(false, 0);
  TPaintingPause frozen(tree);
  int maximum = static_cast<int>(list.Entries.size());
  precheck.SetProgress(0, maximum);

  std::string base = ListFolderOf(listPath);
  TTreeNode* root = tree.InsertNode(tree.RootNode(), amAddChildLast);
  FillRecord(root->Data, 0, base);
  root->Data.FoldCount = FoldersLedThrough(list);
  root->Data.FileCount = static_cast<std::int32_t>(list.Entries.size());
  root->Data.CheckCode = precheck.Aborted() ? ncNone : CheckEntry(precheck, base, 0, -1);

  int done = 0;
  for (const TStandardEntry& entry : list.Entries) {
    TTreeNode* node = tree.InsertNode(tree.RootNode(), amAddChildLast);
    TFileNode& record = node->Data;
    FillRecord(record, 1, entry.Name);
    record.Digest = entry.Digest;
    if (precheck.Aborted()) {
      record.CheckCode = ncWait;
    } else {
      std::string path = JoinPath(base, entry.Name);
      NodeCheck code = CheckEntry(precheck, path, 1, -1);
      record.CheckCode = code == ncNone ? ncWait : code;
      record.Size = record.CheckCode == ncWait ? FileSizeOf(path) : -1;
    }
    precheck.SetProgress(++done, maximum);
    precheck.PumpEvents();
  }
}
