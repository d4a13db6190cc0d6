#include "console_port.h"

#include <cstdio>
#include <ostream>

#include "app/decimal_separator.h"
#include "app/main_window.h"
#include "escaped_name.h"
#include "filelist/assertion.h"
#include "filelist/tree.h"
#include "hashlist/list_date.h"

namespace {

std::string MiB(double bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MiB", bytes / (1024.0 * 1024.0));
  return text;
}

}  // namespace

TConsolePort::TConsolePort(TCliStreams& io)
    : FIo(io),
      FDecimalSeparator(UserDecimalSeparator()),
      FProgress(io.Err, io.ErrIsTerminal),
      FStarted(std::chrono::steady_clock::now()) {}

int TConsolePort::ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  FProgress.Clear();
  // The text may hold names, so it is one escaped line like every other.
  FIo.Err << caption << ": " << EscapedName(text) << "\n";
  ++FMessagesShown;
  // Nobody is there to say Yes, so nothing is cleared on a question.
  return flags == WarningYesNo ? IDNO : IDOK;
}

void TConsolePort::ShowPrecheckWindow(const std::function<void()>& load) {
  FLoading = true;
  struct TDone {
    TConsolePort& Port;
    ~TDone() {
      Port.FLoading = false;
      Port.FProgress.Clear();
      Port.FStarted = std::chrono::steady_clock::now();
    }
  } done{*this};
  load();
}

void TConsolePort::ShowReadOut(TReadOut panel, const std::string& text) {
  if (panel == roFiles) FFilesTotal = text;
}

void TConsolePort::RepaintNode(const TTreeNode* node) {
  std::int64_t progress = node->Data.Progress;
  if (!FProgress.Enabled() || progress < 0) return;
  // A file read again from its start, or another file, counts from nothing.
  bool sameFile = node == FReading && progress >= FReadingProgress;
  FBytes += sameFile ? progress - FReadingProgress : progress;
  FReading = node;
  FReadingProgress = progress;
}

void TConsolePort::PumpEvents() {
  if (FProgress.Due()) FProgress.Show(ProgressText());
}

std::string TConsolePort::ProgressText() const {
  if (!FWindow) return {};
  if (FLoading) {
    const TScanCounters& scan = FWindow->ScanCounters();
    return "checking files: " + std::to_string(scan.ScanFolds) + " folds, " + std::to_string(scan.ScanFiles) + " files";
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - FStarted).count();
  std::string text = std::to_string(FWindow->DoneCount()) + " of " + FFilesTotal + " files, " + MiB(FBytes);
  if (seconds > 0) text += ", " + MiB(FBytes / seconds) + "/s";
  return text;
}

int WithConsoleWindow(TCliStreams& io, const std::function<int(TMainWindow&, TConsolePort&)>& body) {
  TConsolePort port(io);
  TLocalDate dates;
  TMainWindow window(port, dates);
  port.Attach(window);
  try {
    window.FormCreate();
    return body(window, port);
  } catch (const TAssertionFailure& failure) {
    port.EndProgress();
    io.Err << failure.what() << "\n";
    return ExitInternalError;
  }
}
