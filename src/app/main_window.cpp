#include "app/main_window.h"

#include "app/main_window_port.h"

TMainWindow::TMainWindow(TMainWindowPort& port, const TDateSource& dates)
    : FPort(port),
      FDates(dates),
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
  if (FStatus == vsCalc) AssignStatus(vsStop);
  FLoading.DropPendingPaths();
  FPort.PumpEvents();
}

void TMainWindow::FileCounted(NodeCheck result, std::int32_t total, std::int32_t done) {
  FPresentResults |= 1u << result;
  ShowRunPercent(total, done);
}

void TMainWindow::RunCompleted() {
  if (FStatus == vsCalc) {
    FPresentResults |= FLoading.OtherManifests().Verify(FTree, [this] {
      FPort.PumpEvents();
      return FStatus == vsCalc;
    });
  }
  if (FStatus == vsStop) {
    // A Stop during the last node's disk test: every node is done, so the run is
    // complete. The Stop has already done what the end would (it unlocked the
    // buttons of a calculation list), and the rules know no end after a Stop.
    FStatus = vsEnd;
  } else {
    AssignStatus(vsEnd);
  }
  ShowPercent(-1, -1);
  RefreshFilterBar();
  FUpkeep.ShowNewEntries();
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
