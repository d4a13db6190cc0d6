#include "app/list_upkeep/update_digests.h"

#include <unordered_map>

#include "app/entry_path.h"
#include "app/list_upkeep/list_update.h"
#include "app/list_upkeep/result_reason_text.h"
#include "app/main_window.h"
#include "app/unseen_window_port.h"
#include "filelist/disk_test.h"
#include "filelist/node_path.h"
#include "filelist/tree.h"

namespace {

// The run's window on nobody's screen: the update's port pumps events and shows
// notices, and its Abort flag stops the run.
class TUpdateRunPort final : public TUnseenWindowPort {
 public:
  explicit TUpdateRunPort(TListUpdatePort& update) : FUpdate(update) {}
  void Attach(TMainWindow& window) { FWindow = &window; }

  int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) override {
    return FUpdate.ShowMessageBox(text, caption, flags);
  }
  int ShowMessageBoxWithReason(const std::string& text, const std::string& caption, unsigned flags,
                               const std::string& reason) override {
    return FUpdate.ShowMessageBoxWithReason(text, caption, flags, reason);
  }
  void PumpEvents() override {
    FUpdate.PumpEvents();
    if (FUpdate.Aborted() && FWindow) FWindow->btnStopClick();
  }

 private:
  TListUpdatePort& FUpdate;
  TMainWindow* FWindow = nullptr;
};

// Only the branches that lead to `files`, each file with no digest, so that the
// run stores what it computes, and with the size it has now, so that a file
// that changes before the run reads it is not taken.
TListAlgo BuildFilesTree(TFileTree& tree, const TFileTree& list, const std::vector<TTreeNode*>& files,
                         TListAlgo algorithm) {
  std::unordered_map<const TTreeNode*, TTreeNode*> copies{{list.RootNode(), tree.RootNode()}};
  std::vector<const TTreeNode*> branch;
  for (const TTreeNode* file : files) {
    branch.clear();
    for (const TTreeNode* node = file; !copies.contains(node); node = node->Parent()) branch.push_back(node);
    for (auto step = branch.rbegin(); step != branch.rend(); ++step) {
      TTreeNode* copy = tree.InsertNode(copies.at((*step)->Parent()), amAddChildLast);
      TFileNode& record = copy->Data;
      record = (*step)->Data;
      record.Digest.clear();
      bool isFile = record.IsFile == 1;
      record.CheckCode = isFile ? ncWait : ncNone;
      record.Size = isFile ? FileSizeOf(NodePath(list, *step)) : -1;
      copies.emplace(*step, copy);
    }
  }
  TTreeNode* root = tree.GetFirst();
  tree.SetCounts(root, {.FoldCount = 0, .FileCount = static_cast<std::int32_t>(files.size())});
  return algorithm;
}

}  // namespace

std::optional<std::vector<TUpdateDigest>> DigestListFiles(const std::string& listPath, const TFileTree& list,
                                                          const std::vector<TTreeNode*>& files, TListAlgo algorithm,
                                                          TListUpdatePort& update, const TDateSource& dates,
                                                          TRunReading reading) {
  std::vector<TUpdateDigest> digests;
  if (files.empty()) return digests;
  TUpdateRunPort port(update);
  TMainWindow window(port, dates);
  port.Attach(window);
  window.FormCreate();
  window.SetRunReading(reading);
  window.LoadCheckListWith(listPath, [&](TFileTree& tree, TMainWindowPort&, TScanCounters&) {
    return BuildFilesTree(tree, list, files, algorithm);
  });
  window.btnRunClick();
  if (window.inStatus() != vsEnd) return std::nullopt;
  const TFileTree& run = window.vst();
  for (const TTreeNode* node = run.GetFirst(); node; node = run.GetNext(node)) {
    const TFileNode& record = node->Data;
    if (record.IsFile != 1) continue;
    // A file whose size changed between the look and the run was not read.
    bool changed = record.CheckCode == ncBad;
    NodeCheck code = changed ? ncUnreadable : record.CheckCode;
    digests.push_back({code, code == ncHashed ? record.Digest : "", record.Size,
                       changed ? "it changed before it was read" : ResultReasonText(run, node)});
  }
  return digests;
}
