#include "app/main_window.h"

#include "app/main_window_port.h"

TMainWindow::TMainWindow(TMainWindowPort& port, const TDateSource& dates)
    : FPort(port), FDates(dates), FAlgorithm(port, *this), FReadBuffer(ChunkSize) {}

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
