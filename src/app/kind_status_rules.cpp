// The assignment rules of inKind and inStatus. Each rule reads the current
// values, may ask or refuse, performs the side effects that belong to the
// change, and stores the new value. A combination that the commands never
// produce is an internal error that changes nothing.

#include "app/main_window.h"
#include "app/main_window_port.h"
#include "filelist/assertion.h"
#include "filelist/reset_results.h"

namespace {

constexpr const char* Unit = "Unit1";

[[noreturn]] void InternalError(int line) { throw TAssertionFailure(Unit, line); }

}  // namespace

void TMainWindow::AssignKind(VSTKind value) {
  switch (FKind) {
    case vkblank:
      if (value == vkblank) InternalError(310);
      FKind = value;
      if (value == vkCheck) {
        AcceptDrops(false);
        SetAlgorithmCanDone(false);
      }
      return;
    case vkCalc:
      if (value == vkCalc) InternalError(323);
      if (value == vkCheck) InternalError(334);
      ClearAll();
      return;
    case vkCheck:
      if (value == vkCalc) InternalError(324);
      if (value == vkCheck) InternalError(335);
      ClearAll();
      return;
  }
}

void TMainWindow::AssignStatus(VSTStatus value) {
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
      if (FStatus == vsWait) InternalError(365);
      if (FStatus == vsCalc) InternalError(366);
      if (FStatus == vsLoad) InternalError(385);
      ClearResults();
      return;
    case vsCalc:
      if (FStatus == vsCalc) InternalError(405);
      if (FStatus == vsEnd) InternalError(411);
      if (FStatus == vsLoad) InternalError(413);
      if (FStatus == vsWait) {
        StartFreshRun();
        return;
      }
      ShowAll();  // a resume asks nothing
      SetAlgorithmCanDone(false);
      FStatus = vsCalc;
      return;
    case vsStop:
      if (FStatus == vsWait) InternalError(417);
      if (FStatus == vsStop) InternalError(422);
      if (FStatus == vsEnd) InternalError(423);
      if (FStatus == vsLoad) InternalError(425);
      SetAlgorithmCanDone(true);
      FStatus = vsStop;
      return;
    case vsEnd:
      if (FStatus == vsWait) InternalError(429);
      if (FStatus == vsStop) InternalError(434);
      if (FStatus == vsEnd) InternalError(435);
      if (FStatus == vsLoad) InternalError(437);
      SetAlgorithmCanDone(true);
      FStatus = vsEnd;
      return;
    case vsLoad:
      if (FStatus != vsWait) InternalError(361);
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
      if (FStatus == vsCalc) InternalError(349);
      if (FStatus == vsLoad) InternalError(347);
      if (FStatus == vsStop || FStatus == vsEnd) AssignStatus(vsWait);
      return;
  }
}

// A loaded hash list: its algorithm buttons stay locked and drops refused until
// ClearAll, so none of these rules touches them.
void TMainWindow::AssignCheckListStatus(VSTStatus value) {
  switch (value) {
    case vsWait:
      InternalError(457);  // only ClearAll brings a check list back to waiting
    case vsCalc:
      if (FStatus != vsWait && FStatus != vsStop) InternalError(471);
      ShowAll();
      FStatus = vsCalc;
      return;
    case vsStop:
      if (FStatus != vsCalc) InternalError(482);
      ShowAll();
      FStatus = vsStop;
      return;
    case vsEnd:
      if (FStatus != vsCalc) InternalError(489);
      FStatus = vsEnd;
      return;
    case vsLoad:
      InternalError(453);  // a hash list is loaded only into an empty list
    case vsAlgChg:
      if (FStatus != vsLoad) InternalError(449);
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
  if (!FSelectedAlgButton || FDownButton != FSelectedAlgButton) {
    FPort.ShowMessageBox("Please select a hash algorithm.", "Infomation", InformationOk);
    return;
  }
  if (FTree.IsEmpty()) {
    FPort.ShowMessageBox("No files or folds will calculate!", "Infomation", InformationOk);
    return;
  }
  ShowAll();
  AcceptDrops(false);
  SetAlgorithmCanDone(false);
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
  FCheckedMenuItem.reset();
  FPort.ShowAlgorithmMenuChecked(FCheckedMenuItem);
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
  SetAlgorithmCanDone(true);
  if (FSelectedAlgButton) SetButtonDown(*FSelectedAlgButton, false);
  FSelectedAlgButton.reset();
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

void TMainWindow::SetAlgorithmCanDone(bool value) {
  FAlgorithmCanDone = value;
  FPort.SetAlgorithmButtonsCanDone(value);
}

void TMainWindow::AcceptDrops(bool accept) {
  FAcceptsDrops = accept;
  FPort.AcceptDroppedFiles(accept);
}
