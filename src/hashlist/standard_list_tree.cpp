/*
 * Builds the flat tree of a standard checksum list to check: one folder record for the list's
 * folder, then one file record per entry, each carrying the entry's digest. When tests are on and
 * the precheck has not been aborted, each entry is looked up on disk while the progress bar steps.
 * An entry that turns out to be a folder becomes a problem of its line, and its node is removed
 * once the loop ends. The root then gets its counts from the names that are left, and any problems
 * this call added are sorted back into line order.
 */
#include "hashlist/standard_list_tree.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "filelist/assertion.h"
#include "filelist/disk_test.h"
#include "filelist/entry_lookup.h"
#include "filelist/node_path.h"
#include "filelist/precheck_view.h"
#include "filelist/tree.h"
#include "hashlist/list_paths.h"
#include "hashlist/list_window.h"
#include "hashlist/standard_list.h"

namespace {

// Sets the fields that every record of this flat tree shares. A Size of -1 stays unless the loop
// below reads a size for an entry that is waiting to be checked.
void FillRecord(TFileNode& record, std::uint8_t isFile, std::string name) {
  record.Layout = nlFlat;
  record.IsFile = isFile;
  record.Depth = 0;
  record.Name = std::move(name);
  record.Size = -1;
}

// Counts the distinct folders the names pass through, walking each name's parents from the deepest
// up. For example, "a/b/c.txt" adds "a/b" and "a"; "a/d.txt" then finds "a" already present and
// stops, for 2. A name without a slash adds nothing.
std::int32_t FoldersLedThrough(const std::vector<std::string_view>& names) {
  std::set<std::string_view> folders;
  for (std::string_view name : names) {
    for (std::size_t slash = name.rfind('/'); slash != std::string_view::npos; slash = name.rfind('/')) {
      name = name.substr(0, slash);
      if (!folders.insert(name).second) break;  // its parents are in already
    }
  }
  return static_cast<std::int32_t>(folders.size());
}

}  // namespace

void BuildStandardListTree(TFileTree& tree, TStandardList& list, const std::string& listPath, TPrecheckView& precheck,
                           TListWindow& window, TEntryTests tests) {
  Require(tree.IsEmpty(), "Unit2", 777);
  window.SetTreeLook(false, 0);
  // Held until the function returns, so it covers every insert and the deletions after the loop.
  TPaintingPause frozen(tree);
  int maximum = static_cast<int>(list.Entries.size());
  precheck.SetProgress(0, maximum);

  std::string base = StandardListFolder(list, listPath);
  TTreeNode* root = tree.InsertNode(tree.RootNode(), amAddChildLast);
  FillRecord(root->Data, 0, base);
  bool testing = tests != etNever;
  // The root folder is tested only when tests are on and the user has not aborted; otherwise it
  // gets ncNone, while the file entries below get ncWait.
  root->Data.CheckCode = !testing || precheck.Aborted() ? ncNone : CheckEntry(precheck, base, 0, -1);

  TEntryLookup lookup(tree);
  std::vector<std::string_view> files;
  // Taken out once every entry has been looked up, which goes by the entries before each.
  std::vector<TTreeNode*> folders;
  std::size_t problemsBefore = list.Problems.size();
  int done = 0;
  for (const TStandardEntry& entry : list.Entries) {
    TTreeNode* node = tree.InsertNode(tree.RootNode(), amAddChildLast);
    TFileNode& record = node->Data;
    FillRecord(record, 1, entry.Name);
    record.Digest = entry.Digest;
    // After an abort, every remaining entry is left waiting and untested; entries tested before
    // the abort keep their codes.
    if (!testing || precheck.Aborted()) {
      record.CheckCode = ncWait;
    } else {
      NodeCheck code = lookup.Check(precheck, node, -1).Code;
      if (code == ncMiss && lookup.IsFolder(node)) {
        list.Problems.push_back({entry.Line, TStandardLineProblem::Unchecked,
                                 "not checked: '" + entry.Name + "' is a folder; a checksum list names files"});
        folders.push_back(node);
        // A folder entry still steps the bar but is never added to files, so neither count on the
        // root includes it.
        precheck.SetProgress(++done, maximum);
        continue;
      }
      // ncNone from the lookup is shown as waiting. A size is read from disk only for a waiting
      // entry; any other result keeps -1.
      record.CheckCode = code == ncNone ? ncWait : code;
      record.Size = record.CheckCode == ncWait ? FileSizeOf(JoinPath(base, entry.Name)) : -1;
    }
    files.push_back(entry.Name);
    precheck.SetProgress(++done, maximum);
    precheck.PumpEvents();
  }
  for (TTreeNode* folder : folders) tree.DeleteNode(folder);
  tree.SetCounts(root, {.FoldCount = FoldersLedThrough(files), .FileCount = static_cast<std::int32_t>(files.size())});
  // Sorts only when problems were added. A stable sort keeps problems of the same line in the
  // order they were pushed.
  if (list.Problems.size() != problemsBefore) std::ranges::stable_sort(list.Problems, {}, &TStandardLineProblem::Line);
}
