/*
 * Builds each role of the main window around one shared tree and routes the window's events and
 * the roles' host calls to whichever role owns the state. The window only forwards. RunCompleted
 * runs the end of a run through verification, state, read-outs and upkeep, in that order.
 */
#include "app/main_window.h"

#include "app/main_window_port.h"

// Members are built in their declared order, so FUpkeep, declared last, gets FAlgorithm, FLoading
// and FRun already built. Declaring it above them would hand it unbuilt objects.
TMainWindow::TMainWindow(TMainWindowPort& port, const TDateSource& dates)
    : FPort(port),
      FState(port, FTree, *this),
      FReadOuts(port, FTree, FState),
      FAlgorithm(port, *this),
      FRun(port, dates, FTree, *this),
      FLoading(port, FTree, *this),
      FUpkeep(port, dates, FTree, FAlgorithm, FLoading, FRun, *this) {}

void TMainWindow::FormCreate() {
  FPort.AcceptDroppedFiles(FLoading.AcceptsDrops());
  FPort.SetTreeColor(CalculationBlue);
  FReadOuts.ShowList();
}

void TMainWindow::FormCloseQuery() {
  FState.Stop();
  FLoading.DropPendingPaths();
  FPort.PumpEvents();
}

// The other manifests are verified only while the status is still vsCalc. Before each read, goOn
// pumps events and ends the verification once a nested handler, such as Stop, has changed the
// status.
void TMainWindow::RunCompleted() {
  if (FState.Status() == vsCalc) {
    FReadOuts.AddResults(FLoading.OtherManifests().Verify(FTree, [this] {
      FPort.PumpEvents();
      return FState.Status() == vsCalc;
    }));
  }
  FState.RunCompleted();
  FReadOuts.ShowOutcome();
  FUpkeep.ShowNewEntries();
}

void TMainWindow::ListCleared() {
  FRun.Forget();
  FLoading.Clear();
  FAlgorithm.Clear();
  FReadOuts.ShowPercent(-1, -1);
  FReadOuts.ShowList();
}

void TMainWindow::StartRun(bool resume) {
  FRun.RunCalculation(resume, FAlgorithm.RunAlgorithm(), FReadOuts.FilesShown());
}

void TMainWindow::mDeleteClick() {
  FTree.DeleteSelectedNodes();
  FReadOuts.ShowList();
}

void TMainWindow::CheckListLoaded(TListAlgo code) {
  FUpkeep.CheckListLoaded();
  FAlgorithm.SelectListAlgorithm(code);
  FPort.SetTreeColor(CheckGreen);
  FReadOuts.ShowList();
}

void TMainWindow::RootAdded() {
  FPort.SetTreeColor(CalculationBlue);
  FReadOuts.ShowList();
}
