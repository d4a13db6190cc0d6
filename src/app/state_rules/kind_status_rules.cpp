// The assignment rules of inKind and inStatus. Each rule reads the current
// values, may ask or refuse, performs the side effects that belong to the
// change, and stores the new value. A combination that the commands never
// produce (the tables of forbidden changes) is an internal error that changes
// nothing.

#include "app/main_window.h"
#include "app/main_window_port.h"
#include "app/state_rules/forbidden_changes.h"
#include "filelist/assertion.h"
#include "filelist/reset_results.h"

namespace {

constexpr const char* Unit = "Unit1";

[[noreturn]] void InternalError(int line) { throw TAssertionFailure(Unit, line); }

}  // namespace

void TMainWindow::AssignKind(VSTKind value) {
  if (std::optional<int> line = ForbiddenKindChange(FKind, value)) InternalError(*line);
  if (FKind != vkblank) {
    ClearAll();
    return;
  }
  FKind = value;
  if (value == vkCheck) {
    AcceptDrops(false);
    FAlgorithm.SetCanDone(false);
  }
}

void TMainWindow::AssignStatus(VSTStatus value) {
  if (std::optional<int> line = ForbiddenStatusChange(FKind, FStatus, value)) InternalError(*line);
  if (FKind == vkCheck) {
    AssignCheckListStatus(value);
  } else {
    AssignListStatus(value);
  }
}

// An empty list or a calculation list.
void TMainWindow::AssignListStatus(VSTStatus value) {
  switch (value) {
    case vsWait:
      ClearResults();
      return;
    case vsCalc:
      if (FStatus == vsWait) {
        StartFreshRun();
        return;
      }
      ShowAll();  // a resume asks nothing
      FAlgorithm.SetCanDone(false);
      FStatus = vsCalc;
      return;
    case vsStop:
      FAlgorithm.SetCanDone(true);
      FStatus = vsStop;
      return;
    case vsEnd:
      FAlgorithm.SetCanDone(true);
      FStatus = vsEnd;
      return;
    case vsLoad:
      ShowAll();
      FStatus = vsLoad;
      // A loading that ended in an error has still closed its window; the list
      // must stay usable, if only to be cleared.
      try {
        ShowPrecheckWindow([this] { LoadPendingPaths(); });
      } catch (...) {
        FStatus = vsWait;
        throw;
      }
      FStatus = vsWait;
      return;
    case vsAlgChg:
      if (FStatus == vsStop || FStatus == vsEnd) AssignStatus(vsWait);
      return;
  }
}

// A loaded hash list: its algorithm buttons stay locked and drops refused until
// ClearAll, so none of these rules touches them.
void TMainWindow::AssignCheckListStatus(VSTStatus value) {
  switch (value) {
    case vsWait:
    case vsLoad:
      return;  // never asked for: the tables forbid both
    case vsCalc:
      ShowAll();
      FStatus = vsCalc;
      return;
    case vsStop:
      ShowAll();
      FStatus = vsStop;
      return;
    case vsEnd:
      FStatus = vsEnd;
      return;
    case vsAlgChg:
      return;  // the algorithm of the list just loaded is being selected
  }
}

// Back to waiting after a run stopped or ended: the computed digests go, and the
// marks that only the disk test gave stay.
void TMainWindow::ClearResults() {
  if (FPort.ShowMessageBox("This will clear saved hash data, continoues?", "Warning", WarningYesNo) != IDYES) return;
  ShowAll();
  ResetResults(FTree);
  FCurrentNode = nullptr;
  FDoneCount = 0;
  AcceptDrops(true);
  FStatus = vsWait;
  ShowPercent(-1, -1);
  RefreshFilterBar();
}

void TMainWindow::StartFreshRun() {
  if (!FAlgorithm.ReadyToRun()) {
    FPort.ShowMessageBox("Please select a hash algorithm.", "Infomation", InformationOk);
    return;
  }
  if (FTree.IsEmpty()) {
    FPort.ShowMessageBox("No files or folds will calculate!", "Infomation", InformationOk);
    return;
  }
  ShowAll();
  AcceptDrops(false);
  FAlgorithm.SetCanDone(false);
  FStatus = vsCalc;
}

void TMainWindow::ClearAll() {
  if (!FTree.IsEmpty() && FPort.ShowMessageBox("This will clear all, continoues?", "Warning", WarningYesNo) != IDYES) {
    return;
  }
  ClearList();
}

void TMainWindow::ClearList() {
  FKind = vkblank;
  FStatus = vsWait;
  FTree.Clear();
  FPort.SetTreeLook(true, 18);  // a legacy list turned the lines off
  FCurrentNode = nullptr;
  FDoneCount = 0;
  FLastFold.clear();
  FPresentResults = 0;
  FAllShown = true;
  FPendingPaths.clear();
  FParamsTaken = true;
  FScan = {};
  FPort.ShowNewEntries(0, 0);
  AcceptDrops(true);
  FAlgorithm.Clear();
  FPort.SetTreeColor(CalculationBlue);
  ShowPercent(-1, -1);
  ShowCounts();
  RefreshFilterBar();
}

void TMainWindow::ShowAll() {
  if (FAllShown) return;
  ApplyFilter(FTree, AllResults);
  FAllShown = true;
}

void TMainWindow::AcceptDrops(bool accept) {
  FAcceptsDrops = accept;
  FPort.AcceptDroppedFiles(accept);
}
