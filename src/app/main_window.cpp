#include "app/main_window.h"

#include "app/main_window_port.h"

TMainWindow::TMainWindow(TMainWindowPort& port, const TDateSource& dates)
    : FPort(port), FDates(dates), FAlgorithm(port, *this), FRun(port, dates, FTree, *this) {}

void TMainWindow::FormCreate() {
  FPort.AcceptDroppedFiles(FAcceptsDrops);
  FPort.SetTreeColor(CalculationBlue);
  ShowCounts();
  RefreshFilterBar();
}

void TMainWindow::FormActivate(const std::vector<std::string>& commandLine) {
  // Activations also come while the command line is being loaded behind the
  // precheck window. The paths count as taken before the loading starts, so a
  // loading that ends in an error is not started again by every activation.
  if (FParamsTaken || commandLine.empty() || Loading()) return;
  FParamsTaken = true;
  LoadPaths(commandLine);
}

void TMainWindow::FormCloseQuery() {
  if (FStatus == vsCalc) AssignStatus(vsStop);
  FPendingPaths.clear();
  FPort.PumpEvents();
}

void TMainWindow::FileCounted(NodeCheck result, std::int32_t total, std::int32_t done) {
  FPresentResults |= 1u << result;
  ShowRunPercent(total, done);
}

void TMainWindow::RunCompleted() {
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
  ShowNewEntries();
}
