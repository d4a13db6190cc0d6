#include "app/main_window.h"

#include "app/main_window_port.h"

TMainWindow::TMainWindow(TMainWindowPort& port, const TDateSource& dates)
    : FPort(port),
      FDates(dates),
      FState(port, FTree, *this),
      FAlgorithm(port, *this),
      FRun(port, dates, FTree, *this),
      FLoading(port, FTree, *this),
      FUpkeep(port, dates, FTree, FAlgorithm, FLoading, FRun, *this) {}

void TMainWindow::FormCreate() {
  FPort.AcceptDroppedFiles(FLoading.AcceptsDrops());
  FPort.SetTreeColor(CalculationBlue);
  ShowCounts();
  RefreshFilterBar();
}

void TMainWindow::FormCloseQuery() {
  FState.Stop();
  FLoading.DropPendingPaths();
  FPort.PumpEvents();
}

void TMainWindow::FileCounted(NodeCheck result, std::int32_t total, std::int32_t done) {
  FPresentResults |= 1u << result;
  ShowRunPercent(total, done);
}

void TMainWindow::RunCompleted() {
  FState.RunCompleted();
  RedrawReadOuts();
  FUpkeep.ShowNewEntries();
}

void TMainWindow::RedrawReadOuts() {
  ShowPercent(-1, -1);
  RefreshFilterBar();
}

void TMainWindow::ListCleared() {
  FRun.Forget();
  FPresentResults = 0;
  FLoading.Clear();
  FAlgorithm.Clear();
  ShowPercent(-1, -1);
  ShowCounts();
  RefreshFilterBar();
}

void TMainWindow::StartRun(bool resume) { FRun.RunCalculation(resume, FAlgorithm.RunAlgorithm(), FFilesShown); }

void TMainWindow::mDeleteClick() {
  FTree.DeleteSelectedNodes();
  RefreshFilterBar();
  ShowCounts();
}

void TMainWindow::CheckListLoaded(TListAlgo code) {
  FUpkeep.CheckListLoaded();
  FAlgorithm.SelectListAlgorithm(code);
  FPort.SetTreeColor(CheckGreen);
  ShowCounts();
  RefreshFilterBar();
}

void TMainWindow::RootAdded() {
  FPort.SetTreeColor(CalculationBlue);
  RefreshFilterBar();
  ShowCounts();
}
