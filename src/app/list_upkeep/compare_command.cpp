// "Compare With List...": the loaded list marked against another list instead
// of the disk, by the same code as the command line's compare. It ends the
// list's check as a run would; what only the other list holds is shown as the
// new entries a check shows.

#include <stdexcept>

#include "app/algorithm_choice/algorithm_choice.h"
#include "app/list_upkeep/list_compare.h"
#include "app/list_upkeep/list_upkeep.h"
#include "app/loading/list_loading.h"
#include "app/main_window_port.h"
#include "app/run/list_run.h"
#include "digest/digest_stream.h"
#include "filelist/assertion.h"
#include "filelist/node_path.h"
#include "hashlist/list_paths.h"

namespace {

std::string AlgorithmName(TListAlgo code) {
  TAlgChoice button = AlgorithmOfListAlgo(code);
  return button ? std::string(TDigestStream(DigestAlgoOf(*button)).ListName()) : "of an unknown algorithm";
}

}  // namespace

bool TListUpkeep::CanCompareWithList() {
  VSTStatus status = FHost.Status();
  bool allowed = FHost.Kind() == vkCheck && (status == vsWait || status == vsStop || status == vsEnd) &&
                 !FLoading.Loading() && FAlgorithm.Selected();
  if (!allowed) FPort.ShowMessageBox("Not allow this command in current state", "Information", InformationOk);
  return allowed;
}

bool TListUpkeep::CompareWithListChosen(const std::string& otherList) {
  if (!CanCompareWithList()) return false;
  TListAlgo algorithm = ListAlgoOf(*FAlgorithm.Selected());
  const std::string& checkedList = FLoading.CheckedList();
  std::string cannot = "'" + otherList + "' can't be compared with '" + std::string(LastPathName(checkedList)) + "'";
  TFileTree other;
  TListAlgo read = laUnknown;
  bool aborted = false;
  try {
    FLoading.ShowPrecheckWindow([&] {
      read = ReadListToCompare(other, otherList, algorithm, FPort);
      aborted = FPort.Aborted();
    });
  } catch (const std::exception& error) {  // a list that cannot be read, or that breaks its format's rules
    FPort.ShowMessageBox(cannot + ": " + error.what(), "Information", InformationOk);
    return false;
  }
  if (read == laUnknown || aborted) return false;  // refused after saying why, or left by the user
  if (read != algorithm) {
    FPort.ShowMessageBox(cannot + ": its digests are " + AlgorithmName(read) + ", the list's are " +
                             AlgorithmName(algorithm) + ".",
                         "Information", InformationOk);
    return false;
  }

  // Through a run's statuses, so that the marks count as a finished check.
  bool ended = FHost.Status() == vsEnd;
  if (!ended) FHost.AssignStatus(vsCalc);
  std::vector<TTreeNode*> added;
  {
    TPaintingPause pause(FTree);
    added = MarkAgainstList(FTree, checkedList, other, FullPathOf(otherList));
    for (TTreeNode* node : added) {
      if (node->Data.IsFile != 1) FTree.SetExpanded(node, true);
    }
  }
  FRun.Forget();
  if (!ended) FHost.AssignStatus(vsEnd);
  FComparedList = FullPathOf(otherList);
  FHost.ShowPercent(-1, -1);
  FHost.RefreshFilterBar();
  std::int32_t folds = 0;
  std::int32_t files = 0;
  for (const TTreeNode* node : added) ++(node->Data.IsFile == 1 ? files : folds);
  FPort.ShowNewEntries(folds, files);
  return true;
}
