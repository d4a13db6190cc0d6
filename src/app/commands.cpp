// The commands of the main window: the seven algorithm buttons with their menu
// items, Run, Stop, Clear and the result filters. Each acts only through the
// assignment rules, which decide what it may do in each state.

#include "app/main_window.h"
#include "app/list_digest.h"
#include "app/main_window_port.h"
#include "filelist/assertion.h"

void TMainWindow::AlgorithmButtonPressed(TAlgorithm button) {
  if (!FAlgorithmCanDone) return;
  // The group allows all buttons up, so pressing the down button releases it.
  SetButtonDown(button, FDownButton != button);
  AlgorithmClick(button, asButton);
}

void TMainWindow::AlgorithmMenuChosen(TAlgorithm button) { AlgorithmClick(button, asMenuItem); }

// The one click handler of all seven buttons and their menu items. When a
// button was the sender, the group has already toggled it.
void TMainWindow::AlgorithmClick(TAlgorithm button, TAlgSender sender) {
  // A check list keeps its list's algorithm, and a run keeps its own; the
  // locked buttons never get here.
  if (sender == asMenuItem && (FKind == vkCheck || FStatus == vsCalc)) return;
  if (FSelectedAlgButton != button) {
    AssignStatus(vsAlgChg);
    if (FStatus != vsWait && FStatus != vsLoad) {
      // No to clearing the results: the old algorithm stays, shown down again.
      if (FSelectedAlgButton) {
        SetButtonDown(*FSelectedAlgButton, true);
      } else {
        SetButtonDown(button, false);
      }
    } else {
      SetButtonDown(button, true);
      FSelectedAlgButton = button;
    }
  }
  SetMenuItemChecked(button, FDownButton == button);
}

void TMainWindow::SelectListAlgorithm(TListAlgo code) {
  // Setting a button down from the program works on a locked button too.
  if (TAlgChoice button = AlgorithmOfListAlgo(code)) {
    AlgorithmClick(*button, asButton);
  } else {
    FListDigest = DigestAlgoOfListAlgo(code);
  }
}

void TMainWindow::SetButtonDown(TAlgorithm button, bool down) {
  if (down) {
    FDownButton = button;
  } else if (FDownButton == button) {
    FDownButton.reset();
  }
  FPort.ShowAlgorithmButtonDown(FDownButton);
}

void TMainWindow::SetMenuItemChecked(TAlgorithm button, bool checked) {
  if (checked) {
    FCheckedMenuItem = button;
  } else if (FCheckedMenuItem == button) {
    FCheckedMenuItem.reset();
  }
  FPort.ShowAlgorithmMenuChecked(FCheckedMenuItem);
}

void TMainWindow::btnRunClick() {
  switch (FStatus) {
    case vsWait:
    case vsStop: {
      bool resume = FStatus == vsStop;
      AssignStatus(vsCalc);
      // A notice instead leaves the status waiting, and nothing starts.
      if (FStatus == vsCalc) RunCalculation(resume);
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
