// The commands of the main window: the algorithm buttons with their menu
// items, Run, Stop, Clear and the result filters. Each acts only through the
// assignment rules, which decide what it may do in each state.

#include "app/main_window.h"
#include "app/main_window_port.h"
#include "filelist/assertion.h"

void TMainWindow::AlgorithmButtonPressed(TAlgorithm button) { FAlgorithm.ButtonPressed(button); }

void TMainWindow::AlgorithmMenuChosen(TAlgorithm button) { FAlgorithm.MenuChosen(button); }

bool TMainWindow::MenuLocked() const { return FKind == vkCheck || FStatus == vsCalc; }

bool TMainWindow::AllowAlgorithmChange() {
  AssignStatus(vsAlgChg);
  return FStatus == vsWait || FStatus == vsLoad;
}

void TMainWindow::btnRunClick() {
  switch (FStatus) {
    case vsWait:
    case vsStop: {
      bool resume = FStatus == vsStop;
      AssignStatus(vsCalc);
      // A notice instead leaves the status waiting, and nothing starts.
      if (FStatus == vsCalc) FRun.RunCalculation(resume, FAlgorithm.RunAlgorithm(), FFilesShown);
      return;
    }
    case vsCalc:
    case vsEnd:
      return;
    default:
      throw TAssertionFailure("Unit1", 1305);
  }
}

void TMainWindow::btnStopClick() {
  if (FStatus == vsCalc) AssignStatus(vsStop);
}

void TMainWindow::btnClearClick() {
  if (FKind != vkblank && (FStatus == vsWait || FStatus == vsStop || FStatus == vsEnd)) AssignKind(vkblank);
}

void TMainWindow::menuClearlistsClick() { btnClearClick(); }

void TMainWindow::FilterButtonClick(NodeCheck code) {
  if (FStatus == vsCalc || !HasResult(FFilterBarResults, code)) return;
  ApplyFilter(FTree, code);
  FAllShown = code == AllResults;
}

void TMainWindow::mDeleteClick() {
  FTree.DeleteSelectedNodes();
  RefreshFilterBar();
  ShowCounts();
}
